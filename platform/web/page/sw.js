// Keeps the page's files of one build, so that after one visit the game starts with no network.
// Every file but the page itself is asked for with its build in the address (?build=...), and a
// build's files live in a cache of their own: a page gets the files of its own build or none,
// never a mixture. A new build is fetched whole while the old one plays and takes over at once;
// the page shown already keeps its build, the next start shows the new one.
const build = "@BUILD@";
const cacheName = "pokorina-" + build;
const files = @FILES@;

// The module is kept unpacked (pokorina.wasm), so that a page this worker serves compiles it
// as it reads it, with nothing to unpack on the page's own thread.
const packedModule = "pokorina.wasm.gz?build=" + build;
const unpackedModule = "pokorina.wasm?build=" + build;

async function keepUnpacked(cache) {
  const response = await fetch(new Request(packedModule, { cache: "reload" }));
  if (!response.ok) {
    throw new Error("pokorina.wasm.gz: " + response.status + " " + response.statusText);
  }
  let bytes = await response.arrayBuffer();
  const head = new Uint8Array(bytes, 0, 2);
  // a server that sends it with Content-Encoding: gzip has already unpacked it
  if (head[0] === 0x1f && head[1] === 0x8b) {
    const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
    bytes = await new Response(unpacked).arrayBuffer();
  }
  await cache.put(unpackedModule,
                  new Response(bytes, { headers: { "Content-Type": "application/wasm" } }));
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => Promise.all([
      cache.addAll(files.filter((file) => file !== packedModule)
        .map((file) => new Request(file, { cache: "reload" }))),
      keepUnpacked(cache)]))
    .then(() => self.skipWaiting()));
});

// The cache of the build before stays until the next build comes, for a page of it that is
// still starting; older ones go.
self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    const others = names.filter((name) => name.startsWith("pokorina-") && name !== cacheName);
    return Promise.all(others.slice(0, -1).map((name) => caches.delete(name)));
  }).then(() => self.clients.claim()));
});

// the page's own addresses; other pages that the server may hold beside it are its own matter
const pagePaths = [new URL("./", self.location).pathname,
                   new URL("./index.html", self.location).pathname];

async function answer(request) {
  if (request.mode === "navigate") {
    // the page, whatever its address says after "?" (the seed), of this build
    const page = await (await caches.open(cacheName)).match("./");
    return page || fetch(request);
  }
  const kept = await caches.match(request);
  if (kept) {
    return kept;
  }
  const asked = new URL(request.url).searchParams.get("build");
  if (asked !== null && asked !== build) {
    // the server now holds other files than those of the build asked for
    return new Response("", { status: 404, statusText: "build " + asked + " is gone" });
  }
  return fetch(request);
}

self.addEventListener("fetch", function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method === "GET" && url.origin === self.location.origin &&
      (request.mode !== "navigate" || pagePaths.includes(url.pathname))) {
    event.respondWith(answer(request));
  }
});

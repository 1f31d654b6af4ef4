// Run before the rest of pokorina.js, whose data file is asked for at once: every file of the
// page is asked for with the page's build in its address (pokorinaBuild, named in index.html by
// scripts/stamp-web-page), so that a service worker keeping several builds never mixes them.
var Module = typeof Module !== "undefined" ? Module : {};
Module.locateFile = function (path) {
  return path + "?build=" + pokorinaBuild;
};

"""Instructions per frame from a callgrind dump of a whole process: every instruction counted
(the dump's total), over the number of calls of the function whose name holds a text, which
the program makes once a frame. Prints "0 INSTRUCTIONS" in the place of measure-presenting's
"FIRST_MS CPU_MS"."""
import re
import sys

path, wanted = sys.argv[1], sys.argv[2]
names, target, calls, total = {}, None, 0, 0
for line in open(path):
    m = re.match(r'c?fn=\((\d+)\)(?: (.*))?', line)
    if m:
        if m.group(2):
            names[m.group(1)] = m.group(2).strip()
        if line.startswith('cfn='):
            target = names.get(m.group(1), '')
    elif line.startswith('calls=') and target and wanted in target:
        calls += int(line.split('=')[1].split()[0])
    elif line.startswith('summary:') or line.startswith('totals:'):
        total = max(total, int(line.split()[1]))
if calls == 0:
    sys.exit(f'{path}: no call of {wanted}')
print(f'0 {total // calls}')

"""The inclusive instructions per call of the functions whose name holds a text, from a
callgrind file: the sum over every call site of their inclusive cost over their calls."""
import re
import sys

path, wanted = sys.argv[1], sys.argv[2]
names, target, calls, cost = {}, None, 0, 0
lines = open(path).read().split('\n')
for i, line in enumerate(lines):
    m = re.match(r'c?fn=\((\d+)\)(?: (.*))?', line)
    if m:
        if m.group(2):
            names[m.group(1)] = m.group(2)
        if line.startswith('cfn='):
            target = names.get(m.group(1), '')
    elif line.startswith('calls=') and target and wanted in target:
        calls += int(line.split('=')[1].split()[0])
        cost += int(lines[i + 1].split()[1])
print(cost // calls if calls else 0)

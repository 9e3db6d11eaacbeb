"""The mangled names of the functions of one program that ran, from callgrind's outputs.

callgrind names each object and function once, at its first mention, and refers to it by
number afterwards, in "ob=", "fn=" and the call lines' "cob=", "cfn="."""
import re
import sys

MENTION = re.compile(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?")


def ran(program, paths):
    functions = set()
    for path in paths:
        objects, names, current = {}, {}, ""
        with open(path, errors="replace") as lines:
            for line in lines:
                mention = MENTION.match(line)
                if not mention:
                    continue
                kind, number, name = mention.groups()
                table = objects if kind.endswith("ob") else names
                if name:
                    table[number] = name.strip()
                if kind == "ob":
                    current = objects.get(number, "")
                elif kind == "fn" and current.endswith(program):
                    functions.add(names[number])
    # Unnamed code shows as an address or as "(below main)".
    return sorted(f for f in functions if not f.startswith(("0x", "(")))


if __name__ == "__main__":
    print("\n".join(ran(sys.argv[1], sys.argv[2:])))

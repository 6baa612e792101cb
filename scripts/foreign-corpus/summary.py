# Prints the corpus tables from the results file foreign-corpus.sh writes (tab-separated:
# source, file, rsvg size, our size, rsvg's painted pixels, across %, agreement %, status,
# plotwick's message).
import collections
import re
import statistics
import sys

rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8") if line.strip()]


def median(values):
    values = [float(v) for v in values if v not in ("-", "")]
    return f"{statistics.median(values):.1f}" if values else "-"


print(f"{'source':<12} {'file':<44} {'rsvg size':>11} {'ours':>11} {'painted':>8} {'across':>7} {'agree':>6}  status")
for source, name, rsize, osize, painted, across, agree, status, _ in rows:
    print(f"{source:<12} {name[-44:]:<44} {rsize:>11} {osize:>11} {painted:>8} {across:>7} {agree:>6}  {status}")

print()
print(f"{'source':<12} {'files':>5} {'refused':>7} {'median across %':>16} {'median agree %':>15}")
by_source = collections.OrderedDict()
for row in rows:
    by_source.setdefault(row[0], []).append(row)
for source, group in list(by_source.items()) + [("all", rows)]:
    refused = sum(1 for r in group if r[7] != "taken")
    taken = [r for r in group if r[7] == "taken"]
    print(f"{source:<12} {len(group):>5} {refused:>7} {median(r[5] for r in taken):>16} {median(r[6] for r in taken):>15}")

# Refused files count as nothing across; the medians above are of the files taken.
everything = [r[5] if r[7] == "taken" else "0" for r in rows]
print(f"\nmedian across %, refused files counted as 0: {median(everything)}")
print("goals: across >= 80 %, agreement >= 96 %")

print("\nrefused:")
for r in rows:
    if r[7] != "taken":
        print(f"  {r[0]}/{r[1]}: {r[8]}")

# What plotwick said it approximated or left out, summed over the files taken.
kinds = {"Approximated": collections.Counter(), "Left out": collections.Counter()}
files_with = {"Approximated": collections.Counter(), "Left out": collections.Counter()}
names = {}
for r in rows:
    for part in r[8].split(" | "):
        for head in kinds:
            m = re.search(head + r": (.*?)\.?$", part)
            if not m:
                continue
            for item in re.split(r", (?=\d)", m.group(1)):
                im = re.match(r"(\d+) (.*)", item.strip())
                if im:
                    # "1 curve or other outline" and "2 curves or other outlines" are one kind
                    # "..., drawn as 330 rectangles": the count of the parts drawn is summed apart
                    text = re.sub(r"as \d+", "as N", im.group(2))
                    kind = re.sub(r"es\b|s\b|e\b", "", text)
                    names.setdefault(kind, text)
                    if int(im.group(1)) > 1:
                        names[kind] = text
                    kinds[head][kind] += int(im.group(1))
                    files_with[head][kind] += 1
for head, counter in kinds.items():
    print(f"\n{head.lower()} (count, in how many files):")
    for kind, n in counter.most_common(15):
        print(f"  {n:>7}  {files_with[head][kind]:>4} files  {names[kind]}")

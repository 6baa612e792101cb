# Line, bar and scatter charts as matplotlib saves them; argument: the output folder.
import sys
import matplotlib
matplotlib.use("svg")
import matplotlib.pyplot as plt

out = sys.argv[1]
xs = list(range(12))

fig, ax = plt.subplots(figsize=(6, 4))
ax.plot(xs, [x * x % 17 for x in xs], label="a")
ax.plot(xs, [(x * 7) % 11 for x in xs], "o-", label="b")
ax.legend()
fig.savefig(f"{out}/mpl-line.svg")

fig, ax = plt.subplots(figsize=(5, 4))
ax.bar(["p", "q", "r", "s"], [3, 8, 5, 6], color="#4070d0", edgecolor="black")
fig.savefig(f"{out}/mpl-bars.svg")

fig, ax = plt.subplots(figsize=(5, 5))
ax.scatter([1, 2, 4, 7, 9, 3], [5, 2, 8, 3, 6, 9], s=60, c="tab:red")
ax.grid(True)
fig.savefig(f"{out}/mpl-scatter.svg")

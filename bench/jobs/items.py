def main():
    parts = []
    for i in range(1, 100001):
        parts.append(str(i) + ",")
    s = "".join(parts)
    items = s.split(",")
    if items and items[-1] == "":
        items.pop()
    t = 0
    for item in items:
        t = t + int(item) % 7
    print(t)
main()

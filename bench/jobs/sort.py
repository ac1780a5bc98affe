def main():
    l = []
    x = 1
    for i in range(1, 100001):
        x = (x * 1103 + 12345) % 65536
        l.append(x)
    l.sort()
    s = 0
    for v in l:
        s = (s * 31 + v) % 1000003
    print(s)
main()

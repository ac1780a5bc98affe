def main():
    l = []
    for i in range(1, 1000001):
        l.append(i)
    s = 0
    for i in range(1, 1000001):
        s = s + l[i - 1]
    print(s)
main()

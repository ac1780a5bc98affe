def main():
    p = {}
    for i in range(1, 100001):
        p["k" + str(i)] = i
    s = 0
    for i in range(1, 100001):
        s = (s + p["k" + str(i)]) % 1000003
    print(s)
main()

# The sum wraps at 32 bits, as the language's integers do.
def main():
    l = []
    for i in range(1, 1000001):
        l.append(i)
    s = 0
    for i in range(1, 1000001):
        s = (s + l[i - 1]) & 0xFFFFFFFF
    if s >= 0x80000000:
        s = s - 0x100000000
    print(s)
main()

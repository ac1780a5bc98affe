class Counter:
    def __init__(self):
        self.total = 0

    def bump(self, n):
        self.total = self.total + n


def main():
    c = Counter()
    for i in range(1, 1000001):
        c.bump(1)
    print(c.total)
main()

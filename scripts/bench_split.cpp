// The baseline of scripts/bench.sh: a plain split of a DXF file into
// group-code/value pairs (the file read in blocks of 1 MB, each code line
// parsed as a number, each value line found), with nothing made of them.
// Opening a drawing should stay within a few times this. Built with the
// project's flags as the target bench_split, only for the benchmark.
//
// usage: bench_split FILE   (prints the number of pairs)
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_split FILE\n");
        return 64;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::string buffer;  // the unfinished line of the block before, then the block
    std::string block(1 << 20, '\0');
    long long pairs = 0, codes = 0, valueBytes = 0;
    bool codeLine = true;
    for (;;) {
        ssize_t got = read(fd, block.data(), block.size());
        if (got <= 0) break;
        buffer.append(block.data(), static_cast<size_t>(got));
        size_t start = 0;
        for (size_t nl = buffer.find('\n'); nl != std::string::npos; nl = buffer.find('\n', start)) {
            std::string_view line(buffer.data() + start, nl - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (codeLine) {
                while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
                int code = 0;
                std::from_chars(line.data(), line.data() + line.size(), code);
                codes += code;
            } else {
                valueBytes += static_cast<long long>(line.size());
                ++pairs;
            }
            codeLine = !codeLine;
            start = nl + 1;
        }
        buffer.erase(0, start);
    }
    close(fd);
    std::printf("%lld pairs (codes %lld, value bytes %lld)\n", pairs, codes, valueBytes);
    return 0;
}

#include "engine/base/CrashReport.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <span>
#include <vector>

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <fmt/chrono.h>

namespace velmora::engine {
namespace {

struct Fatal {
    int number;
    const char* name;
    const char* meaning;
};
constexpr std::array FatalSignals{Fatal{SIGSEGV, "SIGSEGV", "segmentation fault"}, Fatal{SIGABRT, "SIGABRT", "aborted"},
                                  Fatal{SIGBUS, "SIGBUS", "bus error"}, Fatal{SIGFPE, "SIGFPE", "arithmetic exception"},
                                  Fatal{SIGILL, "SIGILL", "illegal instruction"}};
constexpr int MostFrames = 64;
/// The demangler keeps its tables on the stack, and a sanitizer's handler may follow on the same stack.
constexpr size_t AlternateStackBytes = size_t{1} << 20;
constexpr unsigned PatienceSeconds = 5;
/// A sanitizer's handler, which comes after the report, reads the program's debugging information for its own.
constexpr unsigned PatienceBeforeSeconds = 20;
constexpr size_t ContextBytes = 4096;
constexpr std::string_view Rule = "----------------------------------------";

/// The program's own functions, read from its symbol table at the start: the dynamic loader knows only the exported
/// ones, and a dying process should not read files.
class Functions {
public:
    void load() {
        const int file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (file < 0) return;
        struct stat status {};
        void* image = fstat(file, &status) == 0 && status.st_size > 0
                          ? mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, file, 0)
                          : MAP_FAILED;
        close(file);
        // The names stay in the mapping, which lasts as long as the process.
        if (image != MAP_FAILED) read(static_cast<const char*>(image), size_t(status.st_size));
        dl_iterate_phdr(
            [](dl_phdr_info* object, size_t, void* bias) {
                *static_cast<uintptr_t*>(bias) = object->dlpi_addr; // the program comes first
                return 1;
            },
            &_bias);
    }

    /// The name of the function that holds an address, and the address's offset in it; null when none does.
    const char* find(uintptr_t address, uintptr_t& offset) const {
        const auto after = std::ranges::upper_bound(_functions, address - _bias, {}, &Function::start);
        if (after == _functions.begin()) return nullptr;
        const Function& function = *std::prev(after);
        offset = address - _bias - function.start;
        return offset < function.size ? function.name : nullptr;
    }

private:
    struct Function {
        uintptr_t start;
        uintptr_t size;
        const char* name;
    };

    void read(const char* image, size_t size) {
        const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image);
        if (size < sizeof *header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
            header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > size)
            return;
        const std::span sections(reinterpret_cast<const Elf64_Shdr*>(image + header->e_shoff), header->e_shnum);
        const auto within = [&](const Elf64_Shdr& section) { return section.sh_offset + section.sh_size <= size; };
        // A stripped program still has the dynamic table.
        auto table = std::ranges::find(sections, SHT_SYMTAB, &Elf64_Shdr::sh_type);
        if (table == sections.end()) table = std::ranges::find(sections, SHT_DYNSYM, &Elf64_Shdr::sh_type);
        if (table == sections.end() || table->sh_link >= sections.size() || !within(*table) ||
            !within(sections[table->sh_link]))
            return;

        const Elf64_Shdr& names = sections[table->sh_link];
        const std::span symbols(reinterpret_cast<const Elf64_Sym*>(image + table->sh_offset),
                                table->sh_size / sizeof(Elf64_Sym));
        for (const Elf64_Sym& symbol : symbols)
            if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_value != 0 && symbol.st_size != 0 &&
                symbol.st_name < names.sh_size)
                _functions.push_back({symbol.st_value, symbol.st_size, image + names.sh_offset + symbol.st_name});
        std::ranges::sort(_functions, {}, &Function::start);
    }

    std::vector<Function> _functions;
    uintptr_t _bias = 0;
};

/// One for the process, unlike the game's services: a signal may come at any moment, after they have all ended too.
struct Prepared {
    std::string file;
    std::string folder;
    std::string heading;
    std::string version;
    Functions functions;
    std::array<struct sigaction, FatalSignals.size()> before{};
    std::array<std::array<char, ContextBytes>, 2> contexts{};
    std::atomic<int> context = 0;
    std::atomic<pid_t> reporter = 0;
    std::atomic<int> signal = 0;
};

Prepared& prepared() {
    static Prepared state;
    return state;
}

/// Writes a line at a time to the report and to standard error, with neither the heap nor a lock.
class Teller {
public:
    explicit Teller(int file) : _file(file) {}

    Teller& operator<<(std::string_view text) {
        for (const char letter : text) {
            if (_size == _line.size()) flush();
            _line[_size++] = letter;
        }
        return *this;
    }
    Teller& operator<<(const char* text) { return *this << std::string_view(text ? text : "?"); }
    Teller& number(uintmax_t value, unsigned base = 10) {
        std::array<char, 32> digits;
        size_t count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0);
        if (base == 16) *this << "0x";
        while (count > 0)
            *this << std::string_view(&digits[--count], 1);
        return *this;
    }
    void endLine() {
        *this << "\n";
        flush();
    }

private:
    void flush() {
        for (const int file : {_file, int{STDERR_FILENO}})
            for (size_t written = 0; file >= 0 && written < _size;) {
                const ssize_t more = write(file, _line.data() + written, _size - written);
                if (more <= 0) break;
                written += size_t(more);
            }
        _size = 0;
    }

    int _file;
    std::array<char, 512> _line;
    size_t _size = 0;
};

const Fatal& fatal(int number) {
    return *std::ranges::find(FatalSignals, number, &Fatal::number);
}

size_t indexOf(int number) {
    return size_t(&fatal(number) - FatalSignals.data());
}

/// The address at which the signal came, which the unwinder reports as the first frame past the handler's own.
uintptr_t interruptedAt(const void* context) {
    const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return uintptr_t(machine.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return uintptr_t(machine.pc);
#else
    return 0;
#endif
}

/// Whether the thread stopped inside the heap's own functions, which hold its lock: the demangler, which takes from the
/// heap, would wait on it for ever.
bool inTheHeap(std::span<void* const> frames) {
    constexpr std::array Heap{"malloc",        "free",           "realloc", "calloc",  "memalign",
                              "aligned_alloc", "posix_memalign", "valloc",  "pvalloc", "malloc_trim"};
    return std::ranges::any_of(frames, [&Heap](void* frame) {
        Dl_info object{};
        return dladdr(frame, &object) != 0 && object.dli_sname &&
               std::ranges::any_of(Heap,
                                   [&object](const char* name) { return std::strcmp(name, object.dli_sname) == 0; });
    });
}

void tellFunction(Teller& teller, const char* name, bool demangled) {
    int status = -1;
    // The demangler takes from the heap, which may hold a lock that the dying thread keeps where no frame tells so:
    // the time limit ends that.
    char* plain =
        demangled && std::strncmp(name, "_Z", 2) == 0 ? abi::__cxa_demangle(name, nullptr, nullptr, &status) : nullptr;
    teller << (plain ? plain : name);
    std::free(plain);
}

void tellFrame(Teller& teller, int index, uintptr_t address, bool returnAddress, bool demangled) {
    teller << "  #";
    teller.number(uintmax_t(index)) << " ";
    teller.number(address, 16) << " ";
    // A return address may lie past the end of a call's function when nothing follows the call.
    const uintptr_t within = returnAddress ? address - 1 : address;
    uintptr_t offset = 0;
    if (const char* name = prepared().functions.find(within, offset)) {
        tellFunction(teller, name, demangled);
        teller << "+";
        teller.number(offset + (address - within), 16);
    } else if (Dl_info object{}; dladdr(reinterpret_cast<void*>(within), &object) != 0) {
        if (object.dli_sname) {
            tellFunction(teller, object.dli_sname, demangled);
            teller << "+";
            teller.number(address - uintptr_t(object.dli_saddr), 16);
        } else {
            // What a symbolizer can read later, with the file.
            teller << "?+";
            teller.number(address - uintptr_t(object.dli_fbase), 16);
        }
        teller << " in " << object.dli_fname;
    } else {
        teller << "?";
    }
    teller.endLine();
}

void tell(int number, const siginfo_t* info, const void* context) {
    Prepared& state = prepared();
    mkdir(state.folder.c_str(), S_IRWXU);
    const int file = open(state.file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    Teller teller(file);

    teller << Rule;
    teller.endLine();
    teller << state.heading << ": " << fatal(number).name << " (" << fatal(number).meaning << ")";
    if (info && info->si_code <= 0) {
        teller << ", sent by process ";
        teller.number(uintmax_t(info->si_pid));
    } else if (info) {
        teller << " at ";
        teller.number(uintptr_t(info->si_addr), 16);
    }
    teller.endLine();
    teller << state.version << ", process ";
    teller.number(uintmax_t(getpid())) << ", at ";
    teller.number(uintmax_t(time(nullptr))) << " s of the Unix clock";
    teller.endLine();
    if (const char* context = state.contexts[size_t(state.context.load())].data(); *context) {
        teller << context;
        teller.endLine();
    }

    std::array<void*, MostFrames> frames;
    const int count = backtrace(frames.data(), MostFrames);
    const uintptr_t interrupted = interruptedAt(context);
    int first = 0;
    while (first < count && uintptr_t(frames[size_t(first)]) != interrupted)
        ++first;
    if (first == count) first = 0; // the handler's own frames, rather than none
    // Stopped in the heap, the names stay as the linker spells them.
    const bool demangled = !inTheHeap(std::span(frames).subspan(size_t(first), size_t(count - first)));
    for (int frame = first; frame < count; ++frame)
        tellFrame(teller, frame - first, uintptr_t(frames[size_t(frame)]), frame != first, demangled);
    teller << Rule;
    teller.endLine();
    if (file >= 0) close(file);
}

[[noreturn]] void endByDefault(int number) {
    signal(number, SIG_DFL);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, number);
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
    raise(number);
    _exit(128 + number);
}

/// The handler that came before ours, a sanitizer's, ends the process its way; otherwise the signal's default does.
[[noreturn]] void endAsBefore(int number, siginfo_t* info, void* context) {
    const struct sigaction& before = prepared().before[indexOf(number)];
    sigaction(number, &before, nullptr);
    if (before.sa_flags & SA_SIGINFO) {
        if (before.sa_sigaction) before.sa_sigaction(number, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(number);
    }
    endByDefault(number);
}

void onTimeUp(int) {
    endByDefault(prepared().signal.load());
}

void onFatalSignal(int number, siginfo_t* info, void* context) {
    Prepared& state = prepared();
    const auto thread = pid_t(syscall(SYS_gettid));
    pid_t reporter = 0;
    if (!state.reporter.compare_exchange_strong(reporter, thread)) {
        if (reporter == thread) endByDefault(number); // a fault while reporting
        for (;;)
            pause(); // the thread that reports ends the process
    }
    state.signal = number;
    struct sigaction timer {};
    timer.sa_handler = onTimeUp;
    sigaction(SIGALRM, &timer, nullptr);
    alarm(PatienceSeconds);
    tell(number, info, context);
    // The handler that came before ours may wait for ever too, on a lock that the thread the signal stopped holds.
    alarm(PatienceBeforeSeconds);
    endAsBefore(number, info, context);
}

} // namespace

void reportCrashes(const CrashReporting& reporting) {
    Prepared& state = prepared();
    const auto started = std::time(nullptr);
    state.folder = reporting.folder.string();
    state.file = (reporting.folder /
                  fmt::format("{}{:%Y%m%d-%H%M%S}-{}.txt", CrashReportPrefix, fmt::localtime(started), getpid()))
                     .string();
    state.heading = reporting.heading;
    state.version = reporting.version;
    state.functions.load();
    // The first unwinding loads the unwinder, which a handler must not be the one to do.
    std::array<void*, 1> frame;
    backtrace(frame.data(), 1);

    void* stack = mmap(nullptr, AlternateStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (stack != MAP_FAILED) {
        const stack_t alternate{.ss_sp = stack, .ss_flags = 0, .ss_size = AlternateStackBytes};
        sigaltstack(&alternate, nullptr);
    }
    struct sigaction handler {};
    handler.sa_sigaction = onFatalSignal;
    handler.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&handler.sa_mask);
    for (size_t index = 0; index < FatalSignals.size(); ++index)
        sigaction(FatalSignals[index].number, &handler, &state.before[index]);
}

void setCrashContext(std::string_view context) {
    // The report reads the other half, which is whole, if the signal comes while this one is written.
    Prepared& state = prepared();
    const int next = 1 - state.context.load();
    auto& buffer = state.contexts[size_t(next)];
    const size_t size = std::min(context.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), context.data(), size);
    buffer[size] = '\0';
    state.context = next;
}

} // namespace velmora::engine

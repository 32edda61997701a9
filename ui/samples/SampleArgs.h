#pragma once
// The screenshot options of the UI samples: [--screenshot FILE] [--size WxH].
#include <cstdio>
#include <string>
#include <string_view>

namespace ui::samples {

struct Args {
    std::string screenshot;
    int width = 1080;
    int height = 1920;
};

// False (usage printed) on an unknown argument.
inline bool ParseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) {
            args.screenshot = argv[++i];
        } else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &args.width, &args.height) == 2) {
        } else {
            std::fprintf(stderr, "usage: %s [--screenshot FILE] [--size WxH]\n", argv[0]);
            return false;
        }
    }
    return true;
}

}  // namespace ui::samples

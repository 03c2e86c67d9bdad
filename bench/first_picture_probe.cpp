// Loaded into a desktop program with LD_PRELOAD by partshelf-bench-first-picture: notes the first
// picture the program sends to the X server, as xcb's put-image request (through shared memory or
// in the request), then ends the program.
//   PARTSHELF_PROBE_STARTED  the CLOCK_MONOTONIC nanoseconds at which the program was started
//   PARTSHELF_PROBE_REPORT   written: "<ns from the start to the picture> <ns of processor time>"
//   PARTSHELF_PROBE_PICTURE  written: the picture as the server then holds it (PPM)
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// xcb-shm's request, declared here so that only xcb's own headers are needed.
using ShmPutImage = xcb_void_cookie_t (*)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t,
                                          std::uint16_t, std::uint16_t, std::uint16_t,
                                          std::uint16_t, std::uint16_t, std::uint16_t, std::int16_t,
                                          std::int16_t, std::uint8_t, std::uint8_t, std::uint8_t,
                                          std::uint32_t, std::uint32_t);
using PutImage = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint8_t, xcb_drawable_t,
                                       xcb_gcontext_t, std::uint16_t, std::uint16_t, std::int16_t,
                                       std::int16_t, std::uint8_t, std::uint8_t, std::uint32_t,
                                       const std::uint8_t*);

std::atomic<bool> seen{false};

// The library's own function: the toolkit loads xcb's libraries with its platform plugin, out
// of the reach of RTLD_NEXT, but they are loaded by the time a picture is sent.
template <typename Function>
Function real(const char* library, const char* name) {
  void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  void* function = handle != nullptr ? ::dlsym(handle, name) : nullptr;
  if (function == nullptr) {
    std::fprintf(stderr, "first picture probe: no %s in %s\n", name, library);
    std::_Exit(3);
  }
  return reinterpret_cast<Function>(function);
}

std::int64_t nanoseconds(clockid_t clock) {
  timespec time;
  ::clock_gettime(clock, &time);
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Reads back what the server shows of the drawable after the request, writes it and the times,
// and ends the program.
void report(xcb_connection_t* connection, xcb_drawable_t drawable, int x, int y, int width,
            int height, std::int64_t wall, std::int64_t processor) {
  const char* const started = std::getenv("PARTSHELF_PROBE_STARTED");
  if (FILE* out = std::fopen(std::getenv("PARTSHELF_PROBE_PICTURE"), "wb")) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u),
        nullptr);
    // A 24-bit screen keeps a pixel in four bytes: blue, green, red, unused.
    if (image != nullptr && image->depth == 24 &&
        xcb_get_image_data_length(image) == 4 * width * height) {
      const std::uint8_t* pixel = xcb_get_image_data(image);
      std::vector<std::uint8_t> rgb;
      rgb.reserve(static_cast<std::size_t>(3 * width * height));
      for (int i = 0; i < width * height; ++i, pixel += 4)
        rgb.insert(rgb.end(), {pixel[2], pixel[1], pixel[0]});
      std::fprintf(out, "P6\n%d %d\n255\n", width, height);
      std::fwrite(rgb.data(), 1, rgb.size(), out);
    }
    std::free(image);
    std::fclose(out);
  }
  if (FILE* out = std::fopen(std::getenv("PARTSHELF_PROBE_REPORT"), "w")) {
    std::fprintf(out, "%lld %lld\n",
                 static_cast<long long>(wall - std::atoll(started != nullptr ? started : "0")),
                 static_cast<long long>(processor));
    std::fclose(out);
  }
  std::_Exit(0);
}

}  // namespace

extern "C" {

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    std::uint16_t totalWidth, std::uint16_t totalHeight,
                                    std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                                    std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY,
                                    std::uint8_t depth, std::uint8_t format, std::uint8_t sendEvent,
                                    std::uint32_t shmseg, std::uint32_t offset) {
  const std::int64_t wall = nanoseconds(CLOCK_MONOTONIC);
  const std::int64_t processor = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  const xcb_void_cookie_t cookie = real<ShmPutImage>("libxcb-shm.so.0", "xcb_shm_put_image")(
      c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY, depth,
      format, sendEvent, shmseg, offset);
  if (!seen.exchange(true)) report(c, drawable, dstX, dstY, srcWidth, srcHeight, wall, processor);
  return cookie;
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, std::uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, std::uint16_t width, std::uint16_t height,
                                std::int16_t dstX, std::int16_t dstY, std::uint8_t leftPad,
                                std::uint8_t depth, std::uint32_t dataLength,
                                const std::uint8_t* data) {
  const std::int64_t wall = nanoseconds(CLOCK_MONOTONIC);
  const std::int64_t processor = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
  const xcb_void_cookie_t cookie = real<PutImage>("libxcb.so.1", "xcb_put_image")(
      c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLength, data);
  if (!seen.exchange(true)) report(c, drawable, dstX, dstY, width, height, wall, processor);
  return cookie;
}

}  // extern "C"

#pragma once
// Code built for the oldest x86-64 (zlib, libjpeg's plain paths, our own filter loops) uses
// the 128-bit vector instructions of SSE. When code before it (Qt's painting) has used the
// wide registers and left their upper halves in use, every such instruction carries a
// dependency on those halves on some processors: deflating a picture's rows took four times
// as long after painting as before it. Clearing the upper halves first (vzeroupper) costs a
// few cycles.

namespace flow::ui {

inline void clearUpperVectorHalves() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool wide = __builtin_cpu_supports("avx");
  if (wide) __asm__ volatile("vzeroupper" ::: "memory");
#endif
}

}  // namespace flow::ui

// Start-up and window memory of the game against their floors, measured side by side in one run.
// The floor is this program itself with --floor: an SDL window with the game's GL 3.3 context that
// only clears and swaps. Each child runs under the display of this run (try xvfb-run -a); the time
// to first frame is the wall time from fork until the child prints its first-frame line, the
// memory is the child's peak resident set (wait4). Floor and game take turns, so load drifts hit
// both alike. Not a Google Benchmark: the figures are whole processes.
// A late-game start spends its first two seconds behind the loading screen, so the 120-frame runs
// measure the start; a few longer runs (--play-frames) take the peak once the shop is on screen.
// Beside the floor in play runs a second reference, --floor-draw: the same window drawing one
// triangle with a one-line shader. A software driver pays for its shader compiler the first time
// anything is drawn (pages of its code, its JIT's heap); that share of the game's figure is the
// driver's price of drawing at all, and the gap between the two floors shows how large it is.
//
//   bench_startup [--runs 5] [--frames 120] [--play-frames 600] [--game EXE] [--late-game SCENARIO]
//   bench_startup --floor [--floor-draw] [--frames N]     (a floor alone)
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point g_start = Clock::now();

double MsSinceStart() {
  return std::chrono::duration<double, std::milli>(Clock::now() - g_start).count();
}

const char* kTriangleVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, 0.0, 1.0); })";
const char* kTriangleFs = R"(#version 330 core
out vec4 oColor;
void main() { oColor = vec4(0.9, 0.6, 0.3, 1.0); })";

/// The one-triangle program and its vertices; false when the driver refuses them.
bool PrepareTriangle(GLuint& program, GLuint& vao) {
  auto compile = [](GLenum type, const char* src) {
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    return sh;
  };
  GLuint v = compile(GL_VERTEX_SHADER, kTriangleVs), f = compile(GL_FRAGMENT_SHADER, kTriangleFs);
  program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) return false;
  const float corners[6] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
  GLuint vbo = 0;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  return true;
}

int Floor(int frames, bool draw) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
  if (!c) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  GLuint program = 0, vao = 0;
  if (draw && !PrepareTriangle(program, vao)) {
    std::fprintf(stderr, "floor: the triangle's shader does not build\n");
    return 1;
  }
  for (int i = 0; i <= frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (draw) {
      glUseProgram(program);
      glBindVertexArray(vao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    SDL_GL_SwapWindow(w);
    if (i == 0)
      std::fprintf(stderr, "[info] window: first frame at %d ms\n", static_cast<int>(MsSinceStart()));
  }
  SDL_GL_DeleteContext(c);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

struct Run {
  double firstFrameMs = -1;  // wall time from fork to the first-frame line
  double peakMb = 0;
  int status = -1;
};

/// Runs `args`, times its first-frame line and takes its peak RSS.
Run Measure(const std::vector<std::string>& args) {
  Run r;
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return r;
  const Clock::time_point t0 = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 2);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  std::string pending;
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) {
    pending.append(buf, static_cast<size_t>(n));
    if (r.firstFrameMs < 0 && pending.find("window: first frame at") != std::string::npos)
      r.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (pending.size() > (1 << 16)) pending.erase(0, pending.size() - 256);
  }
  close(pipeFd[0]);
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  r.peakMb = static_cast<double>(use.ru_maxrss) / 1024.0;
  return r;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  int runs = 5, frames = 120, playFrames = 600;
  bool floorOnly = false, floorDraws = false;
  std::string game = TUFTWICK_EXE;
  std::string lateGame = TUFTWICK_SOURCE_DIR "/tests/window/late_game.scn";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--floor")
      floorOnly = true;
    else if (a == "--floor-draw")
      floorOnly = floorDraws = true;
    else if (a == "--runs")
      runs = std::max(1, std::atoi(next().c_str()));
    else if (a == "--frames")
      frames = std::max(0, std::atoi(next().c_str()));
    else if (a == "--play-frames")
      playFrames = std::max(0, std::atoi(next().c_str()));
    else if (a == "--game")
      game = next();
    else if (a == "--late-game")
      lateGame = next();
    else {
      std::fprintf(stderr, "bench_startup: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (floorOnly) return Floor(frames, floorDraws);

  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  char pattern[] = "/tmp/tuftwick-startup-XXXXXX";
  const char* tmp = mkdtemp(pattern);
  if (!tmp) return 1;
  const std::string fresh = std::string(tmp) + "/fresh", late = std::string(tmp) + "/late";
  std::filesystem::create_directories(fresh);
  std::filesystem::create_directories(late);
  // The late-game save is played up by the game's own scenario runner, not checked in.
  Run made = Measure({game, "scenario", lateGame, "--save-dir", late, "--log-level", "error"});
  if (made.status != 0) {
    std::fprintf(stderr, "bench_startup: building the late-game save failed (%d)\n", made.status);
    return 1;
  }
  const std::string framesText = std::to_string(frames);
  std::vector<double> floorMs, floorMb, freshMs, lateMs, lateMb;
  for (int i = 0; i < runs; ++i) {
    Run f = Measure({self, "--floor", "--frames", framesText});
    Run g = Measure({game, "--save-dir", fresh, "--frames", framesText});
    Run l = Measure({game, "--save-dir", late, "--frames", framesText});
    if (f.status != 0 || g.status != 0 || l.status != 0 || f.firstFrameMs < 0 || g.firstFrameMs < 0 ||
        l.firstFrameMs < 0) {
      std::fprintf(stderr, "bench_startup: a run failed (floor %d, fresh %d, late %d); is there a display?\n",
                   f.status, g.status, l.status);
      return 1;
    }
    floorMs.push_back(f.firstFrameMs);
    floorMb.push_back(f.peakMb);
    freshMs.push_back(g.firstFrameMs);
    lateMs.push_back(l.firstFrameMs);
    lateMb.push_back(l.peakMb);
  }
  std::vector<double> playFloorMb, playDrawMb, playLateMb;
  const std::string playText = std::to_string(playFrames);
  for (int i = 0; playFrames > 0 && i < std::min(runs, 3); ++i) {
    Run f = Measure({self, "--floor", "--frames", playText});
    Run d = Measure({self, "--floor-draw", "--frames", playText});
    Run l = Measure({game, "--save-dir", late, "--frames", playText});
    if (f.status != 0 || d.status != 0 || l.status != 0) {
      std::fprintf(stderr, "bench_startup: a run in play failed (floor %d, drawing floor %d, late %d)\n",
                   f.status, d.status, l.status);
      return 1;
    }
    playFloorMb.push_back(f.peakMb);
    playDrawMb.push_back(d.peakMb);
    playLateMb.push_back(l.peakMb);
  }
  std::filesystem::remove_all(tmp);
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  const double fl = Median(floorMs), fm = Median(floorMb);
  std::printf("load average %.2f %.2f %.2f, %d runs each, medians, %d frames a run\n", load[0], load[1],
              load[2], runs, frames);
  std::printf("first frame  floor %7.1f ms   fresh game %7.1f ms (%.2fx)   late game %7.1f ms (%.2fx)\n", fl,
              Median(freshMs), Median(freshMs) / fl, Median(lateMs), Median(lateMs) / fl);
  std::printf("peak RSS     floor %7.1f MB   late game  %7.1f MB (floor + %.1f MB)\n", fm, Median(lateMb),
              Median(lateMb) - fm);
  if (!playLateMb.empty()) {
    std::printf(
        "in play      floor %7.1f MB   late game  %7.1f MB (floor + %.1f MB), %zu runs of %d frames\n",
        Median(playFloorMb), Median(playLateMb), Median(playLateMb) - Median(playFloorMb), playLateMb.size(),
        playFrames);
    std::printf(
        "             floor drawing one triangle %7.1f MB (floor + %.1f MB; late game over it + %.1f MB)\n",
        Median(playDrawMb), Median(playDrawMb) - Median(playFloorMb),
        Median(playLateMb) - Median(playDrawMb));
  }
  return 0;
}

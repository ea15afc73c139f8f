// A scene file's text of a given size (in bytes) parsed, against its kept entry read back from the
// parsed-file cache, and against the entry written (what a first read after a change adds to the
// parse). Where parsing and reading the entry cost the same is where the cache's smallest file,
// parsed_cache::kMinSourceSize, is chosen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/scene/parsed_cache.h"
#include "platform/scene/yaml_document.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

// Objects as the bundled levels write them, until the text is `bytes` long.
std::string sceneText(std::size_t bytes) {
    std::string yaml =
        "name: bench\nassets:\n  materials:\n    stone: {color: [0.5, 0.5, 0.6, 1]}\nobjects:\n";
    for (int i = 0; yaml.size() < bytes; ++i)
        yaml += "  - name: Tile" + std::to_string(i) + "\n    primitive: cube\n    material: stone\n" +
                "    position: [" + std::to_string(i % 40) + ", 0, " + std::to_string(i / 40) +
                "]\n    scale: [1, 0.2, 1]\n    tag: Floor\n";
    return yaml;
}

fs::path entryFile(std::size_t bytes) {
    const fs::path dir = fs::temp_directory_path() / "linerunner-bench-parsed";
    fs::create_directories(dir);
    return dir / std::to_string(bytes);
}

void BM_ParseText(benchmark::State& state) {
    const std::string text = sceneText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(YamlDocument::parse(text, "bench.yaml").root());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReadKeptEntry(benchmark::State& state) {
    const std::string text = sceneText(static_cast<std::size_t>(state.range(0)));
    const fs::path entry = entryFile(text.size());
    parsed_cache::store(entry, text, YamlDocument::parse(text, "bench.yaml"));
    for (auto _ : state) {
        auto doc = parsed_cache::load(entry, text);
        if (!doc) state.SkipWithError("the entry was not read back");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteEntry(benchmark::State& state) {
    const std::string text = sceneText(static_cast<std::size_t>(state.range(0)));
    const fs::path entry = entryFile(text.size());
    const YamlDocument doc = YamlDocument::parse(text, "bench.yaml");
    for (auto _ : state)
        parsed_cache::store(entry, text, doc);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// From a small settings file to the demo's 136 KB.
void sizes(benchmark::internal::Benchmark* b) {
    for (int bytes : {256, 512, 1024, 2048, 4096, 8192, 16384, 139264})
        b->Arg(bytes);
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ParseText)->Apply(sizes);
BENCHMARK(BM_ReadKeptEntry)->Apply(sizes);
BENCHMARK(BM_WriteEntry)->Apply(sizes);

} // namespace
} // namespace lr

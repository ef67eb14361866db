// The skill-play reader beside TinyXML alone on the same text.
//   SkillPlay/Read:    CVLMClient_Skill_Data::Parse of a file of 15 nodes of 12 tracks each
//                      (action tracks with windows and parameters, effect tracks with a path,
//                      a bone and a scale, shakes, sounds): the bounded XML entry point, the
//                      walk and every attribute checked and converted.
//   SkillPlay/TinyXml: TiXmlDocument::Parse of the same text, nothing else (white space kept
//                      as written, as the reader has it).
//   SkillPlay/Check:   the bounded entry point's linear check alone.
//   SkillPlay/Entry:   the bounded entry point as the reader calls it (copy, check, TinyXML):
//                      Read less Entry is the walk over the elements.
// The ratio Read / TinyXml is the cost of the description over the bare parse.
#include <benchmark/benchmark.h>

#include <string>

#include <tinyxml.h>

#include "VLMClient_Skill_Data.h"
#include "VLMClient_Table_Xml.h"
#include "tz_xml.h"

namespace {

std::string File() {
  std::string s = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<SkillPlay>\n";
  for (int n = 0; n < 15; ++n) {
    s += "  <Node TYPE=\"" + std::to_string(n % 3) + "\" PreNode=\"" + std::to_string(n - 1) + "\">\n";
    for (int t = 0; t < 12; ++t) {
      switch (t % 4) {
        case 0:
          s += "    <Trackinfo Type=\"0\" Dir=\"2\" Delay=\"0.25\" ParamCount=\"4\" Param1=\"2\" Param2=\"fx/a\" "
               "Param3=\"fx/b\" Param4=\"fx/c\" Bind=\"0\" Match=\"-1\" MatchSex=\"0\" Priority=\"3\" Repeat=\"2\" "
               "Start1=\"10\" End1=\"40\" Start2=\"50\" End2=\"80\" RepeatW=\"3\" StartW1=\"1\" EndW1=\"2\" "
               "StartW2=\"3\" EndW2=\"4\" StartW3=\"5\" EndW3=\"6\"/>\n";
          break;
        case 1:
          s += "    <Trackinfo Type=\"4\" Dir=\"0\" Delay=\"0.5\" ParamCount=\"1\" Param1=\"1\" Bind=\"1\" "
               "OffsetY=\"1.5\" Path=\"effect/skill/hit01\" Plug=\"2\" Bonename=\"Bip01 Spine2\" Scale=\"1.25\"/>\n";
          break;
        case 2:
          s += "    <Trackinfo Type=\"3\" Dir=\"0\" Delay=\"0.75\" ParamCount=\"2\" Param1=\"0.5\" Param2=\"0.2\"/>\n";
          break;
        default:
          s += "    <Trackinfo Type=\"7\" Dir=\"0\" Delay=\"0.1\" ParamCount=\"2\" Param1=\"0\" Param2=\"0.8\" "
               "Bind=\"0\" Path=\"sound/skill/hit.wav\" Plug=\"0\" Bonename=\"\"/>\n";
          break;
      }
    }
    s += "    <FlyFontinfo StartMS=\"300\"/>\n  </Node>\n";
  }
  return s + "</SkillPlay>\n";
}

const std::string& Text() {
  static const std::string text = File();
  return text;
}

void BM_Read(benchmark::State& state) {
  for (auto _ : state) {
    CVLMClient_Skill_Data data;
    if (!data.Parse(Text())) state.SkipWithError("refused");
    benchmark::DoNotOptimize(data.m_vecNodes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_Read)->Name("SkillPlay/Read");

void BM_TinyXml(benchmark::State& state) {
  for (auto _ : state) {
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument doc;
    doc.Parse(Text().c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (doc.Error()) state.SkipWithError("parse");
    benchmark::DoNotOptimize(doc.RootElement());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_TinyXml)->Name("SkillPlay/TinyXml");

void BM_Check(benchmark::State& state) {
  const tz_xml::Limits limits;
  for (auto _ : state) {
    const tz_xml::Scan scan = tz_xml::Check(Text().data(), Text().size(), limits);
    if (scan.result != tz_xml::kOk) state.SkipWithError("check");
    benchmark::DoNotOptimize(scan.end);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_Check)->Name("SkillPlay/Check");

void BM_Entry(benchmark::State& state) {
  for (auto _ : state) {
    TiXmlDocument doc;
    if (!VLMClient_Table::ParseXml(Text(), doc)) state.SkipWithError("entry");
    benchmark::DoNotOptimize(doc.RootElement());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Text().size()));
}
BENCHMARK(BM_Entry)->Name("SkillPlay/Entry");

}  // namespace

BENCHMARK_MAIN();

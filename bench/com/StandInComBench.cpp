// StandInComBench.exe [ROWS [ROUNDS [TOOL]]]: the add-in's own time per selected cell in
// each tool that works on a selection (duplicate search, duplicate removal, group borders,
// string split through its dialog), clicked on the bar through the real KanvelionV1.DLL in
// the stand-in COM host. Each tool runs on a list of ROWS rows (100,000 by default) of
// Japanese addresses, company names and phone numbers, 10 to 40 characters a cell, so that
// converting a text takes memory. One click is recorded (host/com/InvokeRecorder); each of
// ROUNDS rounds (5 by default) times a click and the bare replay of its Invoke calls on the
// same stand-in objects. The click less the replay is what the add-in adds to the host calls
// it needs: its conversions, comparisons, plan and dialog. TOOL ("removal") runs only that
// tool. Exits 0 unless a click or a replay fails or leaves another sheet than the recorded
// click did.
//
// Removal, group borders and split change the sheet, so the list is put back before every
// click and every replay, outside the timing, and each meets the state the recorded click met.

#include <objbase.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/TypicalLists.h"
#include "host/com/ComAddinDriver.h"
#include "host/com/DispatchAdapter.h"
#include "host/com/InvokeRecorder.h"
#include "host/com/WindowObserver.h"
#include "host/standin/StandInHost.h"

namespace {

using namespace kanvelion;
using standin::decimalText;
using Clock = std::chrono::steady_clock;

// The texts of the lists, each made from its row so that neighbours differ.
constexpr std::array<std::u16string_view, 8> prefectures{
    u"東京都千代田区丸の内",       u"大阪府大阪市北区梅田",       u"愛知県名古屋市中村区名駅",
    u"福岡県福岡市博多区博多駅前", u"北海道札幌市中央区北五条西", u"神奈川県横浜市西区みなとみらい",
    u"京都府京都市下京区烏丸通",   u"宮城県仙台市青葉区中央"};
constexpr std::array<std::u16string_view, 8> wards{
    u"千代田区丸の内", u"北区梅田", u"中村区名駅",   u"博多区博多駅前",
    u"中央区北五条西", u"西区高島", u"下京区烏丸通", u"青葉区中央"};
constexpr std::array<std::u16string_view, 10> familyNames{
    u"山田", u"佐藤", u"鈴木", u"高橋", u"田中", u"伊藤", u"渡辺", u"中村", u"小林", u"加藤"};
constexpr std::array<std::u16string_view, 5> trades{u"商事", u"物産", u"工業", u"製作所", u"建設"};
constexpr std::array<std::u16string_view, 6> branches{u"札幌",   u"仙台", u"東京",
                                                      u"名古屋", u"大阪", u"福岡"};
constexpr std::array<std::u16string_view, 4> departments{u"営業本部", u"管理本部", u"技術本部",
                                                         u"海外事業本部"};
constexpr std::array<std::u16string_view, 8> givenNames{u"太郎", u"花子", u"一郎", u"美咲",
                                                        u"健太", u"陽子", u"翔太", u"由美"};

template <std::size_t size>
std::u16string_view pick(const std::array<std::u16string_view, size>& words, int32_t index) {
    return words[static_cast<std::size_t>(index) % size];
}

std::u16string fourDigits(int32_t value) {
    const std::u16string digits = decimalText(10000 + value % 10000);
    return digits.substr(1);
}

// "東京都千代田区丸の内3丁目12番5号": 17 to 24 characters.
std::u16string address(int32_t row) {
    return std::u16string(pick(prefectures, row)) + decimalText(row % 9 + 1) + u"丁目" +
           decimalText(row / 8 % 40 + 1) + u"番" + decimalText(row % 23 + 1) + u"号";
}

// "千代田区丸の内3-12-5": without the prefecture, for the split's first part.
std::u16string shortAddress(int32_t row) {
    return std::u16string(pick(wards, row)) + decimalText(row % 9 + 1) + u"-" +
           decimalText(row / 8 % 40 + 1) + u"-" + decimalText(row % 23 + 1);
}

// "佐藤物産東京支店": 8 to 10 characters.
std::u16string branchOffice(int32_t row) {
    return std::u16string(pick(familyNames, row / 7)) + std::u16string(pick(trades, row / 3)) +
           std::u16string(pick(branches, row)) + u"支店";
}

// "株式会社佐藤物産東京支店".
std::u16string company(int32_t row) {
    return u"株式会社" + branchOffice(row);
}

// "03-1234-5678".
std::u16string phone(int32_t row) {
    return u"03-" + fourDigits(row / 10000 + 1000) + u"-" + fourDigits(row);
}

// A list's cells as text.
template <std::u16string (*text)(int32_t row)>
CellValue textCell(int32_t row, int32_t) {
    return CellValue::text(text(row));
}

// Addresses: the search finds no neighbours alike.
constexpr standin::TypicalList searchList{"search", 1, 1, textCell<address>};
// One row in ten repeats the address above: a tenth of the rows go, in as many runs.
std::u16string repeatedAddress(int32_t row) {
    return address(row - (row % 10 == 0 ? 1 : 0));
}
constexpr standin::TypicalList removalList{"removal", 2, 1, textCell<repeatedAddress>};
// A company in A every 10 rows, a department in B every 3, else a contact in C.
constexpr standin::TypicalList groupBordersList{
    "group borders", 3, 3, [](int32_t row, int32_t column) {
        const int32_t level = row % 10 == 1 ? 1 : row % 3 == 0 ? 2 : 3;
        if (column != level) return CellValue();
        if (level == 1) return CellValue::text(company(row));
        if (level == 2)
            return CellValue::text(std::u16string(pick(departments, row)) + u"第" +
                                   decimalText(row % 9 + 1) + u"部 " +
                                   std::u16string(pick(branches, row / 3)) + u"グループ");
        return CellValue::text(std::u16string(pick(familyNames, row)) +
                               std::u16string(pick(givenNames, row / 10)) + u" " + phone(row));
    }};
// Address, branch office and phone, split at " ": the first and third parts hold digits and
// go in as text, the office as typed.
std::u16string contactLine(int32_t row) {
    return shortAddress(row) + u" " + branchOffice(row) + u" " + phone(row);
}
constexpr standin::TypicalList splitList{"split", 5, 1, textCell<contactLine>};

constexpr std::array<const standin::TypicalList*, 4> lists{&searchList, &removalList,
                                                           &groupBordersList, &splitList};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A tool's figures: the host calls of one click, and each round's seconds of the click
// through the DLL and of its bare replay.
struct ToolTimes {
    unsigned long long hostCalls = 0;
    std::vector<double> throughDll;
    std::vector<double> bare;
};

// The list on a fresh workbook with the add-in connected, clicked and replayed from the
// list as put there.
class ToolBench {
public:
    ToolBench(const standin::TypicalList& list, int32_t rows, standin::ScenarioUser& user,
              const com::WindowObserver& observer, standin::Transcript& transcript)
        : list_(list),
          user_(user),
          observer_(observer),
          host_(transcript),
          fresh_(putList(host_, list, rows)),
          driver_(observer) {
        driver_.connect(host_);
    }
    ~ToolBench() { driver_.disconnect(0); }
    ToolBench(const ToolBench&) = delete;
    ToolBench& operator=(const ToolBench&) = delete;

    // A first click warms both the add-in and the host up and leaves the application's
    // settings as every later click finds them; the second is recorded, and its replay must
    // leave the sheet as it did. Nothing when any click or replay fails.
    std::optional<ToolTimes> measure(int rounds) {
        if (!click()) return fail("the click showed a message");
        host_.restoreWorksheet(fresh_);
        com::InvokeRecorder recorder;
        bool recordedClean = false;
        ToolTimes times{timedSide([&] { recordedClean = click(); }).second, {}, {}};
        recorder.stop();
        if (!recordedClean) return fail("the click showed a message");
        if (times.hostCalls != recorder.calls()) return fail("the recorder missed calls");
        const standin::Sheet recorded = host_.copyOfWorksheet();
        host_.restoreWorksheet(fresh_);
        if (recorder.replay() != 0) return fail("a replayed call failed");
        if (!host_.worksheetEquals(recorded)) return fail("the replay left another sheet");

        // The sides alternate which goes first, so that neither always meets a warmer or a
        // busier machine.
        for (int round = 0; round < rounds; ++round) {
            for (int side = 0; side < 2; ++side) {
                const bool dllSide = (round + side) % 2 == 0;
                host_.restoreWorksheet(fresh_);
                bool clean = true;
                std::size_t failedCalls = 0;
                const auto [seconds, hostCalls] =
                    dllSide ? timedSide([&] { clean = click(); })
                            : timedSide([&] { failedCalls = recorder.replay(); });
                if (!clean || failedCalls != 0 || hostCalls != times.hostCalls ||
                    !host_.worksheetEquals(recorded))
                    return fail(dllSide ? "a click showed a message, made other host calls or "
                                          "left another sheet"
                                        : "a replay failed or left another sheet");
                (dllSide ? times.throughDll : times.bare).push_back(seconds);
            }
        }
        return times;
    }

private:
    static standin::Sheet putList(standin::StandInHost& host, const standin::TypicalList& list,
                                  int32_t rows) {
        standin::putTypicalList(host, list, rows, false);
        return host.copyOfWorksheet();
    }

    // Clicks the list's button on the bar, the split's dialog answered with " " and empty
    // parts dropped; false when a message box appeared, which a run without a duplicate
    // found or a failure never shows.
    bool click() {
        if (list_.button == splitList.button)
            user_.queueSplit({u" ", false, standin::SplitAction::Ending::Ok});
        const std::size_t messages = observer_.messageTitles().size();
        host_.click(u"ExcelKanvelion1_TAG" + decimalText(list_.button));
        return observer_.messageTitles().size() == messages;
    }

    // Runs `side` once: its seconds and the host calls it made.
    template <class Side>
    static std::pair<double, unsigned long long> timedSide(Side&& side) {
        const unsigned long long before = com::DispatchAdapter::invocationCount();
        const Clock::time_point start = Clock::now();
        side();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        return {elapsed, com::DispatchAdapter::invocationCount() - before};
    }

    std::nullopt_t fail(const char* what) const {
        std::fprintf(stderr, "StandInComBench: %s: %s\n", list_.tool, what);
        return std::nullopt;
    }

    const standin::TypicalList& list_;
    standin::ScenarioUser& user_;
    const com::WindowObserver& observer_;
    standin::StandInHost host_;
    const standin::Sheet fresh_;  // the list as put on the sheet
    com::ComAddinDriver driver_;
};

}  // namespace

int main(int argc, char** argv) {
    const int32_t rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string only = argc > 3 ? argv[3] : "";
    if (rows < 2 || rounds < 1) {
        std::fprintf(stderr, "usage: StandInComBench.exe [ROWS >= 2 [ROUNDS >= 1 [TOOL]]]\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;

    std::FILE* discarded = std::fopen("NUL", "wb");
    standin::Transcript transcript(discarded);
    standin::ScenarioUser user(transcript);  // a question nobody queued ends the bench
    com::WindowObserver observer(user);
    std::printf(
        "%d rows, %d rounds; per round the click through KanvelionV1.DLL less the bare "
        "replay of its host calls\n\n",
        rows, rounds);
    std::printf(
        "| tool | cells | host calls | own us per cell: min | median | max | "
        "through the DLL: ms, median (min-max) | bare: ms, median (min-max) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    int status = 0;
    for (const standin::TypicalList* list : lists) {
        if (!only.empty() && only != list->tool) continue;
        std::optional<ToolTimes> times;
        {
            ToolBench bench(*list, rows, user, observer, transcript);
            times = bench.measure(rounds);
        }
        if (!times) {
            status = 1;
            continue;
        }
        const double cells = double(rows) * list->columns;
        std::vector<double> own;
        for (std::size_t round = 0; round < times->bare.size(); ++round)
            own.push_back((times->throughDll[round] - times->bare[round]) * 1e6 / cells);
        auto milliseconds = [](const std::vector<double>& seconds) {
            char text[64];
            std::snprintf(text, sizeof text, "%.1f (%.1f-%.1f)", median(seconds) * 1e3,
                          *std::min_element(seconds.begin(), seconds.end()) * 1e3,
                          *std::max_element(seconds.begin(), seconds.end()) * 1e3);
            return std::string(text);
        };
        std::printf("| %s | %.0f | %llu | %.3f | %.3f | %.3f | %s | %s |\n", list->tool, cells,
                    times->hostCalls, *std::min_element(own.begin(), own.end()), median(own),
                    *std::max_element(own.begin(), own.end()),
                    milliseconds(times->throughDll).c_str(), milliseconds(times->bare).c_str());
        std::fflush(stdout);
    }

    std::fclose(discarded);
    CoUninitialize();
    return status;
}

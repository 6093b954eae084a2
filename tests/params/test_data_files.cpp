// The pieces of the exported files that need no picture: numbers at full precision, the
// set-up carried in a data file's "#" lines and in an SVG's metadata.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "params/data_export.h"
#include "params/row_file.h"

namespace kx {
namespace {

// CellText must give exactly what %.17g gives, and strtod must turn that text back into the same
// double. The values include signed zero, the subnormal 4.9e-324, the largest finite double, and
// whole numbers past 2^53 such as 2^60 and 2e22. For -0.0, only the text check sees the sign: "-0"
// parses to -0.0, and == holds between the two zeros.
TEST(DataFiles, CellsAreWrittenAsPrintfWritesThemAndReadBackWhole) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -1.25,
                           0.1,
                           1.0 / 3,
                           -2.2500000000000004,
                           1e-300,
                           4.9e-324,
                           1.7976931348623157e308,
                           123456789012345680.0,
                           std::ldexp(1.0, 60),
                           2e22};
  for (double v : values) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    EXPECT_EQ(CellText(v), buf);
    EXPECT_EQ(std::strtod(CellText(v).c_str(), nullptr), v);
  }
  // A NaN becomes an empty cell.
  EXPECT_EQ(CellText(std::numeric_limits<double>::quiet_NaN()), "");
}

TEST(DataFiles, TheSetUpComesBackFromTheHashLines) {
  // The expected result drops each "# " prefix, turns a bare "# " into an empty line and ends
  // every line with CR LF. The header "C,x" and the rows after it are left out.
  const std::string setUp = "; a comment\r\nx  -2.25\r\n\r\nzFn X X *\r\n";
  const std::string file = "# ; a comment\n# x  -2.25\n# \n# zFn X X *\nC,x\n1,2\n";
  EXPECT_EQ(SetUpOfData(file), setUp);
  // A file with no hash lines gives no set-up at all, which is not the same as an empty one.
  EXPECT_EQ(SetUpOfData("C,x\n1,2\n"), std::nullopt);
}

TEST(DataFiles, TheSetUpComesBackFromTheSvgMetadata) {
  const std::string setUp = "; hidden & shown <here> \"quoted\"\r\nN 3\r\n";
  const std::string svg = "<svg>\n<metadata>" + SvgEscaped(setUp) + "</metadata><g/></svg>";
  // Position 14 is the last letter of the opening metadata tag, past its "<". The first "<" found
  // from there must therefore open the closing tag, which shows every "<" in the set-up was
  // escaped.
  EXPECT_EQ(svg.find('<', 14), svg.find("</metadata>"));  // nothing in it reads as a tag
  EXPECT_EQ(SetUpOfSvg(svg), setUp);
  EXPECT_EQ(SetUpOfSvg("<svg><g/></svg>"), std::nullopt);
  EXPECT_EQ(SetUpOfSvg("<svg><metadata>N 3"), std::nullopt);  // cut short
}

struct KindCase {
  const char* file;
  ExportKind kind;
};

// The extension is read without regard to case, and a dot in a directory name does not count. A
// bare "csv" with no dot, or an unlisted extension, gives None.
TEST(DataFiles, TheKindComesFromTheExtension) {
  const KindCase cases[] = {{"a.csv", ExportKind::Csv},       {"A.TSV", ExportKind::Tsv},
                            {"dir.x/a.Svg", ExportKind::Svg}, {"a.pdf", ExportKind::Pdf},
                            {"a.png", ExportKind::None},      {"csv", ExportKind::None}};
  for (const KindCase& c : cases) EXPECT_EQ(ExportKindOf(c.file), c.kind) << c.file;
}

}  // namespace
}  // namespace kx

// The grid's filter over the whole catalogue: codes, register numbers and description words,
// without regard to case or Polish diacritics.
#include <gtest/gtest.h>

#include <string>

#include "regscope/browser/row_filter.h"
#include "regscope/catalogue/catalogue.h"

namespace kt::regscope {
namespace {

TEST(RowFilter, FoldsCaseAndPolishLetters) {
    EXPECT_EQ(foldForSearch("Wartość ŁĄCZNA Żółć"), "wartosc laczna zolc");
    EXPECT_EQ(foldForSearch("P2 1A01"), "p2 1a01");
    EXPECT_EQ(foldForSearch("\xC5"), "\xC5");   // a cut sequence stays as it is
}

TEST(RowFilter, NarrowsTheCatalogueAndAnEmptyFilterShowsAll) {
    const RowFilter filter = catalogueFilter();
    ASSERT_EQ(filter.rowCount(), kCatalogueEntryCount);
    EXPECT_EQ(static_cast<int>(filter.matches("").size()), kCatalogueEntryCount);
    EXPECT_EQ(static_cast<int>(filter.matches("   ").size()), kCatalogueEntryCount);

    // A code: the rows whose code holds it.
    for (int row : filter.matches("rsb 012")) {
        const std::string code(entryAt(row)->code().view());
        EXPECT_NE(foldForSearch(code).find("rsb"), std::string::npos);
    }
    const auto rsb12 = filter.matches("RSB 012 6501");
    ASSERT_EQ(rsb12.size(), 1u);
    EXPECT_EQ(entryAt(rsb12[0])->registerNumber(), 6501);

    // Words of a description in any order, typed without Polish letters.
    const auto words = filter.matches("kanale 1 pakietu alarm L1");
    ASSERT_FALSE(words.empty());
    for (int row : words) {
        const std::string d = foldForSearch(entryAt(row)->description());
        EXPECT_NE(d.find("alarm"), std::string::npos);
    }
    const auto pvmin = filter.matches("wartosc minimalna");
    ASSERT_FALSE(pvmin.empty());
    EXPECT_TRUE(filter.matches("no such words here").empty());
}

}  // namespace
}  // namespace kt::regscope

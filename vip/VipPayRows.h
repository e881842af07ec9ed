#pragma once

#include "platform/ui/Object.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class ImageView;
class Label;
class TableView;
class View;
}

// The pay-type block of the pay pages: eight rows (tags 9001 to 9008) filled from the channel
// codes with each channel's icon, name and amount, the chosen row, the order's currency, and the
// Razer Gold / UniPin currency sheet. The page builds the rows into its body and the sheet over
// its view; row taps and sheet choices are handled here.
class VipPayRows : public UI::Object, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(VipPayRows, UI::Object)

    static constexpr int firstRowTag = 9001;
    static constexpr int rowCount = 8;
    static constexpr double sheetHeight = 520;

    // What a listed channel shows before it is tapped: the edition page converts PayPal, Razer
    // Gold and UniPin at once; the membership pages list "USD" and nothing, and a first Razer
    // Gold or UniPin channel puts "MYR" in every row.
    enum class ListedAmounts { Converted, Named };

    // The view's load: the two currency lists, "MYR", the first row chosen.
    void load(ListedAmounts listed);
    // The price in yuan; the TWD price follows by the shared rate ("" without one).
    void setPrice(const std::string& numCny);
    // The eight rows in `host` from `top`, row 1 marked with the only visible amount; the
    // bottom of the last row. `thickLastLines`: rows 7 and 8 end in a 1-pt line.
    double buildRows(UI::View& host, double top, bool thickLastLines);
    // The currency sheet over `page`, hidden.
    void initCurrencyCodeView(UI::View& page);

    // Fills the rows from `paySort`; the first code sets the currency.
    void setPaySort(std::vector<std::string> paySort);
    // A new list from the server while rows stay chosen: the marked row keeps its code and the
    // currency when the list still holds that code at its index; otherwise row 0 is marked and
    // the currency follows its code.
    void reloadPaySort(std::vector<std::string> paySort);
    void setCanPayTypeShow();
    // Selects the row with this tag (a row of the list only).
    void choseType(int tag);
    // Opens the currency sheet for "7" and "51".
    void setCurrencyCode(const std::string& code);
    void showCurrencyCodeView();
    void currencyCodeCloseClick();
    // Chooses a currency of the sheet's list.
    void choseCurrency(std::size_t row);

    // Channel rows: icon, name.
    static std::shared_ptr<const Gfx::Image> payIcon(const std::string& code);
    static std::string getPayNameString(const std::string& code);
    // The whole amount to pay in `currency` for a price in yuan, by the shared rates in single
    // precision, rounded up; nothing when the rate is not a positive finite number.
    static std::optional<int> convertedAmount(const std::string& price, const std::string& currency);
    // The currency a channel sets when chosen; `current` for a code outside the table.
    static std::string currencyOf(const std::string& code, const std::string& current);
    // The amount text a channel's row lists.
    std::string getPayNumberString(const std::string& code) const;

    // The chosen code; "" when the list holds no entry at the chosen index.
    std::string selectedCode() const;
    const std::string& currencyCode() const { return m_currency_code; }
    const std::string& numTwd() const { return m_numTwd; }
    int choseIndex() const { return m_choseType; }
    const std::vector<std::string>& paySort() const { return m_pay_sort; }
    const std::shared_ptr<UI::Button>& payBtn(int index) const { return m_payBtn[index]; }
    const std::shared_ptr<UI::Label>& payNumber(int index) const { return m_payNumber[index]; }
    const std::shared_ptr<UI::Label>& payLab(int index) const { return m_payLab[index]; }
    const std::shared_ptr<UI::View>& currencyCodeView() const { return m_currencyCodeView; }
    const std::shared_ptr<UI::View>& selectCurrencyBackgroundView() const { return m_selectCurrencyBackgroundView; }
    const std::shared_ptr<UI::TableView>& payTypeTableView() const { return m_payTypeTableView; }

    // The currency sheet's list.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

private:
    const std::vector<std::string>& currencyList() const;
    // "-%d %@" of the converted amount, "" without one.
    std::string convertedText(const std::string& currency) const;
    void setAllPayNumbers(const std::string& text);
    void markRow(int index);

    ListedAmounts m_listed { ListedAmounts::Converted };
    std::string m_numCny;
    std::string m_numTwd;
    std::vector<std::string> m_pay_sort;
    int m_choseType { 0 };
    std::string m_currency_code;
    std::vector<std::string> m_currencyCodeRazerGoldArray;
    std::vector<std::string> m_currencyCodeUniPinArray;
    bool m_built { false };

    std::array<std::shared_ptr<UI::Button>, rowCount> m_payBtn;
    std::array<std::shared_ptr<UI::ImageView>, rowCount> m_payImg;
    std::array<std::shared_ptr<UI::Label>, rowCount> m_payLab;
    std::array<std::shared_ptr<UI::Label>, rowCount> m_payNumber;
    std::array<std::shared_ptr<UI::ImageView>, rowCount> m_payStateImg;
    std::shared_ptr<UI::View> m_currencyCodeView;
    std::shared_ptr<UI::View> m_selectCurrencyBackgroundView;
    std::shared_ptr<UI::TableView> m_payTypeTableView;
};

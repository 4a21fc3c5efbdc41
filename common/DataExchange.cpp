/*
 * Carries values between a control's contents and the model, one direction per call; only a text
 * that does not parse stops the exchange.
 */
#include "common/DataExchange.h"

#include "common/CAUIState.h"
#include "common/TextUtil.h"

void DDX_CBItemData(DDXDirection direction, const std::vector<std::int32_t>& itemData, int& selection,
                    std::int32_t& value) {
    if (direction == DDXDirection::Load) {
        // From the last item down: with equal data the last item is chosen.
        selection = -1;
        // The test comes before the decrement, so the unsigned index stops after 0 and an empty
        // list runs no pass. Data 5, 7, 5 with value 5 selects index 2.
        for (std::size_t i = itemData.size(); i-- > 0;) {
            if (itemData[i] == value) {
                selection = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    if (selection >= 0 && static_cast<std::size_t>(selection) < itemData.size())
        value = itemData[static_cast<std::size_t>(selection)];
}

bool DDX_TextDouble(DDXDirection direction, std::string& text, double& value, double min, double max,
                    double blank, int* hexFlag, int precision) {
    if (direction == DDXDirection::Save) {
        if (ParseDouble(text, value, min, max, blank, hexFlag)) return true;
        GetUIState().ReportError(CAUIState::kShowPending, nullptr, MB_OK);
        return false;
    }
    // A null hexFlag means not hex.
    FormatDouble(text, value, blank, hexFlag && *hexFlag != 0, precision);
    return true;
}

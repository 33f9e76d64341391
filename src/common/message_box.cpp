#include "common/message_box.hpp"

#include "common/error_state.hpp"

namespace quarn {

void Raise_Input_Error(int n, const std::function<void(OutputUnit&)>& body) {
    for (OutputUnit* u : {&Unit6, &Unit8}) {
        u->End_Line();
        u->Line("**** Input Data Error No. ", I0(n), " ****");
        u->End_Line();
        body(*u);
    }
    Stop_On_Error(Input_Error_Code(n), 100 + n);
}

} // namespace quarn

// The smallest zt application: a frame with a button that closes it.
#include <zt/zt.h>

class MinimalApp : public ztApp
{
public:
    bool OnInit() override
    {
        ztFrame* frame = new ztFrame(nullptr, ztID_ANY, L"Hello, zt");
        ztButton* button = new ztButton(frame, ztID_EXIT);
        button->Bind(ztEVT_COMMAND_BUTTON_CLICKED, [frame](ztCommandEvent&) { frame->Close(); });
        ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
        sizer->Add(button, 0, ztALL, 20);
        frame->SetSizerAndFit(sizer);
        frame->Show();
        return true;
    }
};

ztIMPLEMENT_APP(MinimalApp);

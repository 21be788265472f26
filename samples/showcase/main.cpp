// The showcase: a main window with native controls laid out by sizers, a
// custom-drawn panel, a modal dialog and a status line, written with the
// public API only. Run with --tour OUTPUT.bmp it drives itself through a
// short scripted tour with the UI test driver, saves a picture of its main
// window and exits with 0 only when every step produced the expected events.
#include <zt/zt.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
// Builds one frame full of controls whose event handlers write what happened into members and the
// status line. The scripted tour relies on those same members: a timer runs each step's action,
// then polls its condition until the recorded state matches or time runs out. The application
// object parses the command line, shows the frame before starting the tour, and turns the tour's
// result into the exit code.
enum
{
    // Starts at 5999 + 1 = 6000, just past the stock range, and counts up to 6009 for the timer.
    // ID_DIALOG is shared by the menu entry, the tool and the button, which all open the same
    // dialog.
    ID_DIALOG = ztID_HIGHEST + 1,
    ID_TEXT,
    ID_NOTES,
    ID_CHECK,
    ID_RADIO,
    ID_CHOICE,
    ID_COMBO,
    ID_LIST,
    ID_SLIDER,
    ID_TOUR_TIMER
};

// The folder of the executable, where the build puts the pictures.
ztString ProgramFolder(const ztString& argv0)
{
    // argv[0] may be relative, so it is made absolute before the folder is taken. The result ends
    // with a separator, which lets callers append a bare file name.
    ztFileName path(argv0);
    path.MakeAbsolute();
    return path.GetPath(ztPATH_GET_SEPARATOR);
}

// A panel painted entirely by its paint handler.
class Canvas : public ztWindow
{
public:
    // The drawing uses fixed coordinates reaching x = 280, so the initial size is also the minimum
    // size and the sizer cannot squeeze the shapes out of view.
    Canvas(ztWindow* parent, const ztBitmap& picture)
        : ztWindow(parent, ztID_ANY, ztDefaultPosition, ztSize(300, 230)), m_picture(picture)
    {
        SetMinSize(ztSize(300, 230));
        Bind(ztEVT_PAINT, &Canvas::OnPaint, this);
        // The gradient spans the whole client area, so a new size changes every part of it and the
        // whole panel is repainted. Skip lets other handling of the size event go on.
        Bind(ztEVT_SIZE,
             [this](ztSizeEvent& event)
             {
                 Refresh();
                 event.Skip();
             });
    }

private:
    void OnPaint(ztPaintEvent&)
    {
        ztPaintDC dc(this);
        const ztSize size = GetClientSize();
        // Has to come first, since it covers the whole client area and the shapes are drawn over
        // it.
        dc.GradientFillLinear(ztRect(0, 0, size.x, size.y), ztColour(235, 242, 255),
                              ztColour(120, 160, 230), ztSOUTH);

        // Pen and brush stay in force until replaced: the ellipse below changes only the brush and
        // so keeps this 3-wide dark outline.
        dc.SetPen(ztPen(ztColour(29, 53, 87), 3));
        dc.SetBrush(ztBrush(ztColour(241, 250, 238)));
        dc.DrawRoundedRectangle(12, 12, 150, 90, 12);
        dc.SetBrush(ztBrush(ztColour(230, 57, 70)));
        dc.DrawEllipse(180, 20, 100, 70);
        dc.SetPen(ztPen(ztColour(244, 162, 97), 5));
        dc.DrawLine(20, 120, 280, 120);

        dc.SetFont(ztFont(12, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_BOLD));
        dc.SetTextForeground(ztColour(29, 53, 87));
        dc.DrawText(L"Drawn with zt", 28, 45);

        // A picture that failed to load is left out, and the label beside it says so.
        if (m_picture.IsOk())
            dc.DrawBitmap(m_picture, 20, 140);
        dc.SetFont(ztFont(9, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL));
        dc.DrawText(m_picture.IsOk() ? L"picture.bmp" : L"picture.bmp is missing", 130, 160);
    }

    ztBitmap m_picture;
};

// One step of the tour: what it does, and what must have happened after.
struct TourStep
{
    // Printed to stderr when the step starts and again if it fails.
    const wchar_t* name;
    // Runs once, on the first tick of the step.
    std::function<void()> act;
    // Polled on later ticks, possibly many times, so it should only read state and not change it.
    std::function<bool()> done;
};

// Handlers record each event in plain members, and the tour judges its steps by them. A handler
// that stops recording makes the matching step time out.
class ShowcaseFrame : public ztFrame
{
public:
    ShowcaseFrame(const ztString& folder)
        : ztFrame(nullptr, ztID_ANY, L"zt showcase", ztDefaultPosition, ztSize(780, 600))
    {
        ztImage icon(folder + L"showcase.ico", ztBITMAP_TYPE_ICO);
        ztIcon appIcon;
        // The icon is optional: if loading or conversion fails, SetIcon is skipped and the window
        // still opens.
        if (icon.IsOk() && appIcon.CopyFromBitmap(ztBitmap(icon)))
            SetIcon(appIcon);

        MakeMenuBar();
        MakeToolBar();
        CreateStatusBar(2);
        // The first field shows the latest message; the second, 120 wide, shows the count kept by
        // Status.
        const int widths[] = {-1, 120};
        SetStatusWidths(2, widths);
        SetStatusText(L"Ready");

        // The button row has proportion 0 and keeps its height, while the body takes the rest.
        // Inside the body the controls and the canvas both have proportion 1 and share the width
        // evenly.
        ztBoxSizer* top = new ztBoxSizer(ztVERTICAL);
        top->Add(MakeButtonRow(), 0, ztEXPAND | ztALL, 6);
        ztBoxSizer* body = new ztBoxSizer(ztHORIZONTAL);
        body->Add(MakeControls(), 1, ztEXPAND | ztALL, 6);
        ztImage picture(folder + L"picture.bmp", ztBITMAP_TYPE_BMP);
        m_canvas = new Canvas(this, picture.IsOk() ? ztBitmap(picture) : ztBitmap());
        body->Add(m_canvas, 1, ztEXPAND | ztALL, 6);
        top->Add(body, 1, ztEXPAND);
        SetSizer(top);
        // The frame keeps its 780 by 600 size instead of fitting the sizer, so the children are
        // placed explicitly.
        Layout();
        // Bound last, so events a control might send while it is being built are not counted.
        BindEvents();
    }

    // The tour, started once the window is on the screen.
    void StartTour(const ztString& screenshot, int* result)
    {
        // The result pointer is kept until the tour ends, so the integer must outlive the frame's
        // use of it; ShowcaseApp passes one of its own members.
        m_screenshot = screenshot;
        m_tourResult = result;
        BuildTour();
        // Owner and handler use the same timer identifier and are in place before Start, so the
        // first tick finds its handler.
        m_timer.SetOwner(this, ID_TOUR_TIMER);
        Bind(ztEVT_TIMER, &ShowcaseFrame::OnTourTick, this, ID_TOUR_TIMER);
        m_timer.Start(150);
    }

private:
    void MakeMenuBar()
    {
        ztMenu* file = new ztMenu;
        file->Append(ID_DIALOG, L"&Dialog...\tCtrl+D", L"Opens the modal dialog");
        file->AppendSeparator();
        file->Append(ztID_EXIT, L"E&xit", L"Ends the showcase");
        ztMenu* help = new ztMenu;
        help->Append(ztID_ABOUT, L"&About", L"About the showcase");
        ztMenuBar* bar = new ztMenuBar;
        bar->Append(file, L"&File");
        bar->Append(help, L"&Help");
        SetMenuBar(bar);
    }

    // A tool picture: a rounded square of one colour, made as an image.
    static ztBitmap ToolPicture(unsigned char r, unsigned char g, unsigned char b)
    {
        // The coloured square covers pixels 2 to 13 in both directions, leaving a two-pixel white
        // border that the mask makes transparent. Pure white as the tool colour would vanish as
        // well.
        ztImage image(16, 16);
        image.SetRGB(ztRect(0, 0, 16, 16), 255, 255, 255);
        image.SetRGB(ztRect(2, 2, 12, 12), r, g, b);
        image.SetMaskColour(255, 255, 255);
        return ztBitmap(image);
    }

    void MakeToolBar()
    {
        m_toolBar = CreateToolBar(ztTB_HORIZONTAL | ztTB_FLAT);
        // The tour clicks at (12, 12) in the tool bar and expects ztID_NEW, so this tool has to
        // stay first.
        m_toolBar->AddTool(ztID_NEW, L"New", ToolPicture(42, 111, 219), L"New");
        m_toolBar->AddTool(ztID_OPEN, L"Open", ToolPicture(245, 197, 24), L"Open");
        m_toolBar->AddTool(ztID_SAVE, L"Save", ToolPicture(46, 160, 67), L"Save");
        m_toolBar->AddSeparator();
        m_toolBar->AddTool(ID_DIALOG, L"Dialog", ToolPicture(230, 57, 70), L"Opens the dialog");
        m_toolBar->Realize();
    }

    ztSizer* MakeButtonRow()
    {
        // Stock identifiers give the buttons their labels.
        ztBoxSizer* row = new ztBoxSizer(ztHORIZONTAL);
        for (int id : {ztID_APPLY, ztID_CLEAR, ztID_HELP})
        {
            ztButton* button = new ztButton(this, id);
            row->Add(button, 0, ztRIGHT, 4);
            // Only Apply is remembered, because the tour clicks it later.
            if (id == ztID_APPLY)
                m_apply = button;
        }
        // Takes the free width and so pushes the dialog button to the right end of the row.
        row->AddStretchSpacer();
        m_dialogButton = new ztButton(this, ID_DIALOG, L"&Dialog...");
        row->Add(m_dialogButton, 0);
        return row;
    }

    ztSizer* MakeControls()
    {
        ztFlexGridSizer* grid = new ztFlexGridSizer(2, ztSize(6, 6));
        grid->AddGrowableCol(1);
        // Each call fills exactly two grid cells. Rows without a caption pass an empty label,
        // since leaving it out would shift the control and all later rows by one column.
        auto addRow = [&](const wchar_t* label, ztWindow* control, int proportion = 0)
        {
            grid->Add(new ztStaticText(this, ztID_ANY, label), 0, ztALIGN_CENTER_VERTICAL);
            grid->Add(control, proportion, ztEXPAND);
        };

        m_text = new ztTextCtrl(this, ID_TEXT, L"");
        addRow(L"Name:", m_text);
        m_check = new ztCheckBox(this, ID_CHECK, L"Enable &extras");
        addRow(L"", m_check);

        ztArrayString colours;
        for (const wchar_t* c : {L"Red", L"Green", L"Blue"})
            colours.Add(c);
        m_radio = new ztRadioBox(this, ID_RADIO, L"Colour", ztDefaultPosition, ztDefaultSize,
                                 colours, 3, ztRA_SPECIFY_COLS);
        addRow(L"", m_radio);
        m_choice = new ztChoice(this, ID_CHOICE, ztDefaultPosition, ztDefaultSize, colours);
        m_choice->SetSelection(0);
        addRow(L"Choice:", m_choice);
        m_combo =
            new ztComboBox(this, ID_COMBO, L"Green", ztDefaultPosition, ztDefaultSize, colours);
        addRow(L"Combo:", m_combo);

        ztArrayString fruit;
        for (const wchar_t* f : {L"Apple", L"Banana", L"Cherry", L"Damson"})
            fruit.Add(f);
        m_list = new ztListBox(this, ID_LIST, ztDefaultPosition, ztSize(-1, 70), fruit);
        addRow(L"List:", m_list);
        // Starts at 30, so the End key in the tour causes a real change to 100 and an update
        // event.
        m_slider = new ztSlider(this, ID_SLIDER, 30, 0, 100);
        addRow(L"Slider:", m_slider);
        m_notes = new ztTextCtrl(this, ID_NOTES, L"Several lines\nof text", ztDefaultPosition,
                                 ztSize(-1, 60), ztTE_MULTILINE);
        addRow(L"Notes:", m_notes);
        return grid;
    }

    // The handlers are bound on the frame without an identifier and receive the command events
    // that travel up from its children. A further control of the same kind therefore reaches the
    // same handler; edits in the notes field, for example, also count as text events.
    void BindEvents()
    {
        Bind(ztEVT_COMMAND_BUTTON_CLICKED, &ShowcaseFrame::OnButton, this);
        Bind(ztEVT_COMMAND_MENU_SELECTED, &ShowcaseFrame::OnMenu, this);
        Bind(ztEVT_COMMAND_TEXT_UPDATED,
             [this](ztCommandEvent& e)
             {
                 ++m_textEvents;
                 Status(ztString::Format(L"Text: %ls", e.GetString().wc_str()));
             });
        Bind(ztEVT_COMMAND_CHECKBOX_CLICKED,
             [this](ztCommandEvent& e)
             {
                 ++m_checkEvents;
                 Status(e.IsChecked() ? L"Check box: on" : L"Check box: off");
             });
        Bind(ztEVT_COMMAND_RADIOBOX_SELECTED,
             [this](ztCommandEvent& e) { Status(L"Radio box: " + e.GetString()); });
        Bind(ztEVT_COMMAND_CHOICE_SELECTED,
             [this](ztCommandEvent& e) { Status(L"Choice: " + e.GetString()); });
        Bind(ztEVT_COMMAND_COMBOBOX_SELECTED,
             [this](ztCommandEvent& e) { Status(L"Combo box: " + e.GetString()); });
        Bind(ztEVT_COMMAND_LISTBOX_SELECTED,
             [this](ztCommandEvent& e)
             {
                 m_listSelection = e.GetSelection();
                 Status(L"List box: " + e.GetString());
             });
        Bind(ztEVT_COMMAND_SLIDER_UPDATED,
             [this](ztCommandEvent& e)
             {
                 ++m_sliderEvents;
                 Status(ztString::Format(L"Slider: %d", e.GetInt()));
             });
    }

    void OnMenu(ztCommandEvent& event)
    {
        // Recorded before the switch, because the dialog branch does not return until the dialog
        // is closed. Tool clicks arrive here as well as menu choices.
        m_lastCommand = event.GetId();
        switch (event.GetId())
        {
        case ID_DIALOG:
            ShowDialog();
            break;
        case ztID_EXIT:
            Close();
            break;
        default:
            Status(L"Command: " + ztGetStockLabel(event.GetId(), ztSTOCK_NOFLAGS));
            break;
        }
    }

    void OnButton(ztCommandEvent& event)
    {
        // Stored ahead of the blocking ShowDialog call, as in OnMenu.
        m_lastButton = event.GetId();
        if (event.GetId() == ID_DIALOG)
        {
            ShowDialog();
            return;
        }
        Status(L"Button: " + ztGetStockLabel(event.GetId(), ztSTOCK_NOFLAGS));
    }

    // ShowModal runs its own event loop, so the tour's timer keeps ticking while this method
    // waits. The two dialog pointers are set just before and cleared just after, which is how the
    // tour sees whether the dialog is open.
    void ShowDialog()
    {
        ztDialog dialog(this, ztID_ANY, L"A modal dialog");
        ztBoxSizer* sizer = new ztBoxSizer(ztVERTICAL);
        sizer->Add(new ztStaticText(&dialog, ztID_ANY, L"Type a word and press OK:"), 0, ztALL, 10);
        ztTextCtrl* word =
            new ztTextCtrl(&dialog, ztID_ANY, L"", ztDefaultPosition, ztSize(240, -1));
        sizer->Add(word, 0, ztEXPAND | ztLEFT | ztRIGHT, 10);
        sizer->Add(dialog.CreateStdDialogButtonSizer(ztOK | ztCANCEL), 0, ztEXPAND | ztALL, 10);
        dialog.SetSizerAndFit(sizer);
        dialog.Centre();

        m_dialog = &dialog;
        m_dialogWord = word;
        const int result = dialog.ShowModal();
        m_dialog = nullptr;
        m_dialogWord = nullptr;
        m_dialogResult = result;
        // The text control belongs to the dialog, which lives until this method returns, so its
        // value can still be read after ShowModal. Any result other than ztID_OK is reported as
        // Cancel.
        m_dialogValue = word->GetValue();
        Status(ztString::Format(L"Dialog: %ls, \"%ls\"", result == ztID_OK ? L"OK" : L"Cancel",
                                m_dialogValue.wc_str()));
    }

    void Status(const ztString& text)
    {
        // Counts calls to this method, so the closing message of the tour is included.
        ++m_events;
        SetStatusText(text, 0);
        SetStatusText(ztString::Format(L"%d events", m_events), 1);
    }

    void BuildTour()
    {
        // Captured by value below, because the lambdas run long after this method has returned.
        const ztString typed = L"Hello from the tour";
        // The order matters: the dialog steps build on each other. The lambdas capture this and
        // read the control pointers when they run, so m_dialogWord may be null now and still be
        // valid at its step.
        m_tour = {
            {L"click the New tool", [this] { m_sim.ClickAt(m_toolBar, ztPoint(12, 12)); },
             [this] { return m_lastCommand == ztID_NEW; }},
            {L"click Apply", [this] { m_sim.ClickOn(m_apply); },
             [this] { return m_lastButton == ztID_APPLY; }},
            {L"type into the text control",
             [this, typed]
             {
                 // The click gives the field the focus before typing. The field starts empty, so
                 // its value must equal the typed text exactly.
                 m_sim.ClickOn(m_text);
                 m_sim.Text(typed);
             },
             [this, typed] { return m_text->GetValue() == typed && m_textEvents > 0; }},
            {L"tick the check box", [this] { m_sim.ClickOn(m_check); },
             [this] { return m_checkEvents > 0 && m_check->IsChecked(); }},
            {L"pick the first list item", [this] { m_sim.ClickAt(m_list, ztPoint(30, 6)); },
             [this] { return m_listSelection == 0; }},
            {L"move the slider to its end",
             [this]
             {
                 // Sets the focus directly, as a click on the slider could itself change the
                 // value.
                 m_slider->SetFocus();
                 m_sim.Char(ztK_END);
             },
             [this] { return m_sliderEvents > 0 && m_slider->GetValue() == 100; }},
            {L"open the dialog", [this] { m_sim.ClickOn(m_dialogButton); },
             [this] { return m_dialog && m_dialog->IsShown(); }},
            {L"type in the dialog",
             [this]
             {
                 m_sim.ClickOn(m_dialogWord);
                 m_sim.Text(L"zt");
             },
             [this] { return m_dialogWord && m_dialogWord->GetValue() == L"zt"; }},
            {L"close the dialog with OK",
             [this]
             {
                 // The dialog may already be gone, and then nothing is clicked. The condition
                 // still demands a closed dialog, an OK result and the typed word.
                 if (m_dialog)
                     m_sim.ClickOn(m_dialog->FindWindow(ztID_OK));
             },
             [this] { return !m_dialog && m_dialogResult == ztID_OK && m_dialogValue == L"zt"; }},
        };
    }

    // Each step takes one tick to act and at least one more to check, which leaves the event loop
    // time to deliver the simulated input in between.
    void OnTourTick(ztTimerEvent&)
    {
        // Ignores a tick that arrives after the tour has ended, for example while FinishTour
        // yields.
        if (m_step >= m_tour.size())
            return;
        TourStep& step = m_tour[m_step];
        if (m_ticks == 0)
        {
            std::fprintf(stderr, "tour: %ls\n", step.name);
            step.act();
        }
        else if (step.done())
        {
            ++m_step;
            // Zero makes the next tick run the next step's action. The return below skips the
            // increment; otherwise the count would be 1 and that action would never run.
            m_ticks = 0;
            if (m_step == m_tour.size())
                FinishTour(true);
            return;
        }
        // The acting tick brings the count to 1, and 40 unsuccessful checks bring it to 41, which
        // fails the step. At 150 ms per tick that is about six seconds.
        if (++m_ticks > 40)
        {
            std::fprintf(stderr, "tour: FAILED at \"%ls\"\n", step.name);
            FinishTour(false);
        }
    }

    // A blank or black capture has a handful of colours; the controls, the
    // gradient and the picture give many more.
    static bool LooksPainted(const ztImage& image)
    {
        if (!image.IsOk())
            return false;
        std::vector<unsigned long> colours;
        // Samples every seventh pixel in both directions; a 780 by 600 image gives 112 by 86
        // samples.
        for (int y = 0; y < image.GetHeight(); y += 7)
            for (int x = 0; x < image.GetWidth(); x += 7)
            {
                // Packs the channels as 0xRRGGBB, so (29, 53, 87) becomes 0x1D3557 and equal
                // colours compare as one number.
                const unsigned long rgb = (static_cast<unsigned long>(image.GetRed(x, y)) << 16) |
                                          (image.GetGreen(x, y) << 8) | image.GetBlue(x, y);
                if (std::find(colours.begin(), colours.end(), rgb) == colours.end())
                    colours.push_back(rgb);
            }
        return colours.size() >= 32;
    }

    void FinishTour(bool ok)
    {
        m_timer.Stop();
        // After a failure m_step still points at the failed step. Moving it to the end makes
        // OnTourTick ignore ticks delivered during the yield below.
        m_step = m_tour.size();
        // Takes the pointer off the last clicked control before the capture.
        m_sim.MouseMove(ClientToScreen(ztPoint(5, 5)));
        Status(ok ? L"Tour complete" : L"Tour failed");
        m_canvas->Refresh();
        // Refresh only requests a repaint; yielding lets the canvas and the status line be drawn
        // before the capture.
        ztUIActionSimulator::Yield(300);

        const ztImage shot = ztUIActionSimulator::CaptureWindow(this);
        if (!LooksPainted(shot))
        {
            std::fprintf(stderr, "tour: the captured window looks blank\n");
            ok = false;
        }
        // Stays false without a file name, so a tour started without an output path ends as failed
        // even if its steps succeed.
        bool saved = false;
        if (!m_screenshot.empty() && shot.IsOk())
            saved = shot.SaveFile(m_screenshot, ztBITMAP_TYPE_BMP);
        if (!saved)
            std::fprintf(stderr, "tour: could not save the screenshot\n");
        const bool passed = ok && saved;
        *m_tourResult = passed ? 0 : 1;
        std::fprintf(stderr, "tour: %s (%d events)\n", passed ? "passed" : "failed", m_events);
        // Closing comes last, after the result is stored, because OnRun reads it once the event
        // loop has ended.
        Close(true);
    }

    // The control pointers do not own anything: the windows are children of the frame and go with
    // it.
    Canvas* m_canvas = nullptr;
    ztToolBar* m_toolBar = nullptr;
    ztButton* m_apply = nullptr;
    ztButton* m_dialogButton = nullptr;
    ztTextCtrl* m_text = nullptr;
    ztTextCtrl* m_notes = nullptr;
    ztCheckBox* m_check = nullptr;
    ztRadioBox* m_radio = nullptr;
    ztChoice* m_choice = nullptr;
    ztComboBox* m_combo = nullptr;
    ztListBox* m_list = nullptr;
    ztSlider* m_slider = nullptr;

    int m_events = 0;
    int m_lastButton = ztID_NONE;
    int m_lastCommand = ztID_NONE;
    int m_textEvents = 0;
    int m_checkEvents = 0;
    // -1 means no selection event yet, which keeps it distinct from index 0, the item the tour
    // picks.
    int m_listSelection = -1;
    int m_sliderEvents = 0;
    // Points at a local variable of ShowDialog, so it is non-null only while that dialog is
    // running.
    ztDialog* m_dialog = nullptr;
    ztTextCtrl* m_dialogWord = nullptr;
    int m_dialogResult = ztID_NONE;
    ztString m_dialogValue;

    ztUIActionSimulator m_sim;
    ztTimer m_timer;
    std::vector<TourStep> m_tour;
    // Index of the current step; a value equal to the size of m_tour means the tour is over.
    size_t m_step = 0;
    // Ticks spent on the current step; 0 means its action has not run yet.
    int m_ticks = 0;
    ztString m_screenshot;
    // Null until StartTour; FinishTour writes through it and so must not run earlier.
    int* m_tourResult = nullptr;
};
} // namespace

class ShowcaseApp : public ztApp
{
public:
    bool OnInit() override
    {
        // Has to precede the frame, whose constructor loads an ICO and a BMP file.
        ztInitAllImageHandlers();
        const ztString folder = ProgramFolder(argv[0]);
        bool tour = false;
        ztString screenshot;
        for (size_t i = 1; i < argv.size(); ++i)
        {
            if (argv[i] == L"--tour")
            {
                tour = true;
                // The file name is optional. When present it is consumed by ++i: with "--tour
                // out.bmp", index 2 becomes the screenshot name and the loop goes on at 3.
                if (i + 1 < argv.size())
                    screenshot = argv[++i];
            }
        }

        m_frame = new ShowcaseFrame(folder);
        m_frame->Show();
        if (tour)
            m_frame->StartTour(screenshot, &m_tourResult);
        return true;
    }

    int OnRun() override
    {
        // Returns when the event loop ends. A finished tour has stored 0 or 1 by then, which
        // replaces the normal exit code; if the window is closed before the tour ends, the value
        // is still -1 and rc is used.
        const int rc = ztApp::OnRun();
        return m_tourResult >= 0 ? m_tourResult : rc;
    }

    ShowcaseFrame* m_frame = nullptr;
    int m_tourResult = -1;
};

ztIMPLEMENT_APP(ShowcaseApp);

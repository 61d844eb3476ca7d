#include "editor/ContainerControl1.h"

// Opens the help window, or brings the open one to the front. It reads and
// changes nothing of the document or the editor.
void ContainerControl1::Help()
{
    m_host.showHelp();
}

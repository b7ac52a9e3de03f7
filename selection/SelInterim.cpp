// interim, not committed
#include "selection/SelWindow.h"
void CSelWindow::vAddToCart() {}

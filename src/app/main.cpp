#include "app/app.h"

int main(int argc, char** argv) {
  return gb::RunApp(argc, argv);
}

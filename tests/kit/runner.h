#pragma once
// Runs the kit's test programs one test at a time, as the build's test command does, each test
// in a process of its own inside a job that ends whatever the test leaves running; writes each
// test's GoogleTest XML and the programs' output under the report folder, and summary.txt.
#include <string>
#include <vector>

// Runs every test of each program (file names beside this program) and writes the report into
// `report` (the name of a folder beside this program, made before). Returns 0 when every test
// ran and none failed, 1 otherwise.
int RunTests(const std::wstring& report, const std::vector<std::wstring>& programs);

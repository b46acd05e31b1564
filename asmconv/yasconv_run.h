#pragma once
// The whole run of yasconv: "yasconv <infile> [<outfile>]".

#include <ostream>
#include <string>
#include <vector>

namespace yasconv {

// args holds the program's path and the arguments. Diagnostics go to out,
// usage and file failures to err. Returns the exit status: the number of
// errors (at most 254), 1 for a bad command line or input, 255 when the
// run had to stop (the output then keeps what was written).
int run_yasconv(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace yasconv

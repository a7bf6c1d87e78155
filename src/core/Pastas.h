#pragma once
#include <QString>

// The folder beside the program that holds the table script and the
// initial-data files (QMB_DATA_DIR points tests at another one).
QString PastaDados();
// The program's own folder (manuals).
QString PastaPrograma();

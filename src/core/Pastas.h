#pragma once
#include <QString>
#include <filesystem>

// The folder beside the program that holds the table script and the
// initial-data files (QMB_DATA_DIR points tests at another one).
QString PastaDados();
// The program's own folder (manuals).
QString PastaPrograma();
// A path as the file system library takes it (local 8-bit encoding).
std::filesystem::path CaminhoFs(const QString &caminho);

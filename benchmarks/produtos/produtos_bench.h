#pragma once
// What the parts of the products benchmark program share.
#include <QString>
#include <QTextStream>

struct TTamanhos {
    int iProdutos = 200000;
    int iPares = 50000;    // similar pairs: two TAB_CAD_SIM rows each
    int iCodigos = 400000; // supplier codes and equivalent codes, half each
    int iAplicacoes = 600000; // vehicle applications (TAB_APLICACAO) of products
};

// Makes ZAVOR.CDB in the folder with every schema script and fills it. 0 when done.
int GeraProdutos(const QString& pasta, const TTamanhos& t, QTextStream& saida);

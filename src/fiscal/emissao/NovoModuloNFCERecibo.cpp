// Placeholder until the receipts land.
#include "fiscal/emissao/NovoModuloNFE.h"

bool TFrmNovoModuloNFE::ImpBobina80EscPos(bool, const QString&) { return false; }
bool TFrmNovoModuloNFE::ImpDaruma(bool) { return false; }
bool TFrmNovoModuloNFE::ImpBematech(bool) { return false; }
void TFrmNovoModuloNFE::CarregaConfigMP(const QString&) {}
// Repeats the whole text, not just one character: "-" with 3 gives "---" and "ab" with 2 gives
// "abab". Zero or a negative size gives an empty string.
QString TFrmNovoModuloNFE::AddCarater(const QString& sCaracter, int iTamanho)
{
    return iTamanho > 0 ? sCaracter.repeated(iTamanho) : QString();
}
QString TFrmNovoModuloNFE::AlinhaEsquerda(const QString& sTempString, int iTamanho)
{
    // The last argument also cuts long texts, so the result has exactly iTamanho characters: width
    // 3 turns "ABCDE" into "ABC" and pads "A" with two spaces.
    return iTamanho > 0 ? sTempString.leftJustified(iTamanho, QLatin1Char(' '), true) : QString();
}

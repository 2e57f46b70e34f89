/*
 * Answers each printer query with fixed values meaning no printer is chosen: zero copies, -1 for
 * codes and NÃO SELECIONADA for the path.
 */
#include "shell/DMPrincipal.h"

void TDMPrincipal::SelecionaCtrImpCaixa(const QString&, int& iCopias, QString&, int& iCfgExt, QString& sOpcao,
                                        QString& sModelo)
{
    iCopias = 0;
    iCfgExt = -1;
    sOpcao.clear();
    sModelo.clear();
}
QString TDMPrincipal::DevolveCaminhoMatricial(const QString&, const QString&) { return QStringLiteral("NÃO SELECIONADA"); }
int TDMPrincipal::DevolveCtrImpMp(const QString&) { return -1; }
void TDMPrincipal::VerificaConfigImpCaixa() {}

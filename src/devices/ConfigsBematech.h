#pragma once
// The named Bematech printer set-ups (TAB_CFG_IMP_MP) that the cash documents and the other
// outputs choose from, and the rules of their windows: a new set-up's defaults, what a save
// refuses, and a delete that first moves every use of the set-up to a replacement.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDMPrincipal;

// One set-up, as the driver takes it.
struct TCfgImpMp {
    int iCod = -1;
    QString sNome;
    int iModelo = 7;
    QString sPorta = QStringLiteral("COM1");
    int iMilimetros = 76;
    int iPulaLinhas = 0;
    QString sModeloBarra = QStringLiteral("0");
    int iAltura = 162;
    int iLargura = 1;
    int iPosicao = 2;
    int iFonte = 0;
    int iMargem = 5;
};

namespace ConfigsBematech {

// The printer models and barcode symbologies, as the editor lists them (code, caption).
QList<std::pair<int, QString>> Modelos();
QList<std::pair<QString, QString>> Simbologias();

// Every set-up by name, but iExceto.
QList<TCfgImpMp> Lista(TDMPrincipal& principal, int iExceto = -1);
std::optional<TCfgImpMp> Le(TDMPrincipal& principal, int iCod);

// Why the set-up cannot be saved ("" when it can); bNome: the name is what is wrong.
QString Valida(TDMPrincipal& principal, const TCfgImpMp& cfg, bool& bNome);
// Saves (a new one takes its key); the name is kept trimmed and in upper case. The refusal's
// text when it cannot be saved (nothing written), "" when saved.
QString Salva(TDMPrincipal& principal, TCfgImpMp& cfg);

// Cash document rows on BEMATECH plus per-document choices that use the set-up.
int Usos(TDMPrincipal& principal, int iCod);
// "Apagar": a set-up in use is first replaced by the one escolheSubstituta returns (0 or less:
// none chosen, nothing changes). Messages under "Aviso". True when deleted.
bool Apaga(TDMPrincipal& principal, int iCod, const std::function<int()>& escolheSubstituta);

// This PC's binding of a print kind ("SAT", "ORDEM DE SERVIÇO") to a set-up: the binding row
// (made when missing, its key in iCodCtrImpMP), every set-up's name in order and the one bound
// (empty when none is, or when it is gone).
struct TAtribuicao {
    int iCodCtrImpMP = 0;
    QStringList nomes;
    QString sSelecionada;
};
TAtribuicao Atribuicao(TDMPrincipal& principal, const QString& sTipo);
// Binds the set-up named sNomeCfg to that row; nothing when the name or the row is not there.
void Atribui(TDMPrincipal& principal, const QString& sNomeCfg, int iCodCtrImpMP);

} // namespace ConfigsBematech

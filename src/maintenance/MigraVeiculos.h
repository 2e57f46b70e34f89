#pragma once
// The free-text vehicles of an older database moved into the structured vehicle tables: the
// shipped vehicle table (ARQMANUT.TXT beside the program, when there is one), every customer
// vehicle, the older product-to-vehicle links as applications, and the vehicle text of the
// walk-in budgets. Makers, models, versions and the attribute lists are found by name before
// anything is made, and every customer vehicle, link and budget is marked as it is moved, so a
// second run writes nothing.
#include "maintenance/PassoMigracao.h"

#include <QString>
#include <QStringList>

#include <memory>

class TAtuTabelaVeiculos;
class IFonteVeiculos;
class TDMPrincipal;

class TMigraVeiculos {
public:
    explicit TMigraVeiculos(TDMPrincipal& principal);
    ~TMigraVeiculos();

    // The keys AjustaVeiculo found; -1 for no version.
    int iCodMontad = -1;
    int iCodModelo = -1;
    int iCodVersao = -1;
    // The stored names last found or made.
    QString sMontadSel, sModSel, sVerSel, sCorSel, sCombSel, sMotorSel, sTransSel;
    void LimpaSelecao();

    // Find-or-create by the normalised name (no accents, upper case); each keeps the name.
    int DevolveMontadora(const QString& sNome);
    int DevolveModelo(const QString& sNome, int iMontadora);
    // An empty name is "PADRAO".
    int DevolveVersao(const QString& sNome, int iModelo, int iMontadora);
    int DevolveCor(const QString& sNome);
    int DevolveMotor(const QString& sNome);
    int DevolveCombustivel(const QString& sNome);
    int DevolveCambio(const QString& sNome);
    // The model of that name under the maker, or -1; makes nothing.
    int TemModelo(const QString& sNome, int iMontadora);
    // Splits a free-text vehicle into maker, model and version (into iCodMontad, iCodModelo, iCodVersao).
    void AjustaVeiculo(const QString& sVeiculo, const QString& sMontadora);
    // The TAB_VEICULOS row of that maker, model and version, made with that kind when missing;
    // version -1 stands for the model's "NAO DEFINIDA".
    void CadastraVeiculo(const QString& sTipo, int iMontadora, int iVersao, int iModelo);
    // A TAB_APLICACAO row unless one with all the same values exists.
    void CriaAplicacao(int iProduto, int iAnoDe, int iCor, int iCambio, int iComb, int iMotor, int iVersao, int iModelo,
                       int iMontadora, int iAnoAte);

    // The field at that 1-based position of a ";"-separated line; empty past its end.
    static QString PegaCSV(int iPos, const QString& sLinha);
    // The model year of the older texts (model year, else the year made): 98 → 1998, 05 → 2005,
    // 1926–2998 as they are. False when the text is blank or not a number.
    static bool AnoModelo(const QString& sAnoMod, const QString& sAnoFab, int& iAno);
    // The transmission a code names ("MAN" → "MANUAL" ...), empty for a blank code; bConhecido
    // false for a code outside the list.
    static QString NomeCambio(const QString& sCodigo, bool& bConhecido);

private:
    int devolveAtributo(int iTipo, const QString& sNome, QString& sSel);
    TDMPrincipal& m_p;
    std::unique_ptr<IFonteVeiculos> m_fonte;
    std::unique_ptr<TAtuTabelaVeiculos> m_tabela;
};

namespace MigraVeiculos {
extern const QString kPassoTabela;     // ARQMANUT.TXT
extern const QString kPassoClientes;   // TAB_CTR_CLI_VEC
extern const QString kPassoAplicacoes; // TAB_VEC_PROD
extern const QString kPassoOrcamentos; // the walk-in budgets of TAB_CAD_OS
// The shipped vehicle table beside the program.
QString ArquivoTabela();
} // namespace MigraVeiculos

TPassosMigracao PassosMigracaoVeiculos();

#pragma once
// Vehicle applications of products and kits (TAB_APLICACAO): which makers, models, versions,
// engines, fuels, transmissions, colours and model years a part fits. In an attribute column -1
// stands for every value; a year end of 0 leaves that end open (0 to 0: every year). The product
// rows have CM_COD_EST > 0 and CM_COD_KIT -1, a kit's rows CM_COD_EST -1; CM_COD_SV is always -1.
//
// Here: the finder's condition over them, the register's list and removals, and what the
// add-application dialog (TFrmAddAplicacao) chooses and writes.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDMPrincipal;

// The finder's two application tabs ("Aplicação simples" and "Aplicação específica").
struct TFiltroAplicacao {
    bool bUsa = false; // the finder shows the tabs (a caller without them filters nothing)
    bool bEspecifica = false; // the active tab
    // "Aplicação específica": each attribute's box and choice (-1 the "all" entry; year 0 "TODOS").
    bool bMontadora = true, bModelo = true, bVersao = false, bAno = true;
    bool bMotor = false, bCombustivel = false, bCor = false, bTransmissao = false;
    int iMontadora = -1, iModelo = -1, iVersao = -1, iAno = 0;
    int iMotor = -1, iCombustivel = -1, iCor = -1, iTransmissao = -1;
    // "Aplicação simples": the typed text and "Ativar esse filtro".
    QString sTexto;
    bool bAtivo = false;
};

namespace AplicacoesVeiculo {

// The condition on the product alias sAlias ("A.") the active tab adds, its values appended;
// empty when it adds none. The typed text is bound, inside "%" on both sides.
QString Condicao(const TFiltroAplicacao& f, const QString& sAlias, QVariantList& valores);
// The TAB_APLICACAO rows (alias X) of the specific tab, as "TAB_APLICACAO X WHERE ...": for a
// short list of candidates. Empty when the tab adds no condition.
QString FonteEspecifica(const TFiltroAplicacao& f, QVariantList& valores);

// ---- the boxes -------------------------------------------------------------------------------
using TItens = QList<std::pair<int, QString>>; // code, name, in name order
TItens Montadoras(TDMPrincipal& p);
TItens Modelos(TDMPrincipal& p, int iMontadora);
TItens Versoes(TDMPrincipal& p, int iMontadora, int iModelo);
// The four vehicle attribute lists, by their tables.
enum class TEspecificacao { Motor, Combustivel, Cor, Transmissao };
TItens Especificacoes(TDMPrincipal& p, TEspecificacao e);

// The customer vehicle's codes, for the finder's pre-fill: false without the row.
struct TVeiculoCli {
    int iMontadora = -1, iModelo = -1, iVersao = -1, iAno = 0, iMotor = -1, iCombustivel = -1, iTransmissao = -1, iCor = -1;
};
bool VeiculoCliente(TDMPrincipal& p, int iCodCtr, TVeiculoCli& v);

// ---- the register's tab ("APLICAÇÃO ESPECÍFICA") ----------------------------------------------
// The product's rows with names ("TODAS"/"TODOS" for a code not above 0 or a year of 0), their
// key as CODAPLICACAO.
QString SqlLista();
// Deletes one row by its key; false when it was not there (another station removed it).
bool Remove(TDMPrincipal& p, int iCodAplicacao);
// Deletes every row of the product and leaves the log line, in one unit of work; the rows removed.
int RemoveTodas(TDMPrincipal& p, int iCodEst);

// ---- the add-application dialog ---------------------------------------------------------------
// One chosen version of a model.
struct TVersao {
    QString sVersao;
    int iCodModelo = -1;
    int iCodVersao = -1;
};

// One chosen model with its versions (at most kMaxVersoes, none repeated by code).
class TModelo {
public:
    static constexpr int kMaxVersoes = 31;
    TModelo(int iCod, const QString& sNome) : sModelo(sNome), iCodModelo(iCod) {}
    QString sModelo;
    int iCodModelo = -1;
    QList<TVersao> Versoes;
    int iQtdVersao() const { return int(Versoes.size()); }
    // False for a repeated version or a full list.
    bool AddVersao(const TVersao& v);
    void RemoveVersao(int iCodVersao);
};

// The maker chosen and its models (at most kMaxModelos, none repeated by code), for the owner.
class TAplicacao {
public:
    static constexpr int kMaxModelos = 201;
    TAplicacao(int iCodigoMontadora, const QString& sNomeMontadora, int iCodDono)
        : sMontadora(sNomeMontadora), iCodMontadora(iCodigoMontadora), iCodPK(iCodDono) {}
    QString sMontadora;
    int iCodMontadora = -1;
    int iCodPK = -1;
    QList<TModelo> Modelos;
    int iQtdModelos() const { return int(Modelos.size()); }
    bool AddModelo(const TModelo& m);
    void RemoveModelo(int iCodModelo);
    TModelo* Modelo(int iCodModelo);
};

// The vehicle attributes ticked (none: every value) and the years (0: open) of a "Concluir".
struct TEspecificacoes {
    QList<int> motores, combustiveis, transmissoes, cores;
    int iAnoDe = 0, iAnoAte = 0;
};

// The first year of the dialogs' year lists: the server's year plus one (plus 2000 below 2000).
int AnoMaximo(TDMPrincipal& p);
// "TODOS" then every year from iAnoMax down to 1949.
QStringList Anos(int iAnoMax);

// Writes one row per combination of model, version, engine, fuel, transmission and colour, each
// unless an identical row of the owner is there, all in one unit of work. The rows written.
int Grava(TDMPrincipal& p, const TAplicacao& a, bool bKit, const TEspecificacoes& e);

} // namespace AplicacoesVeiculo

#pragma once
// Fiscal codes for many products at once, chosen by product group and subgroup:
// - TNCMGrupo ("DEFINIR NCM POR GRUPO "): one NCM into every active product of a group, a
//   subgroup or the whole catalogue (both lists on "Todos", or a group not found); the whole
//   catalogue only after a backup of the database through the engine's backup service
//   (BeforeNCM.FBK beside the executable), and not at all when that backup cannot be made;
// - TCFOPGrupo ("DEFINIR CFOP POR GRUPO"): one CFOP row more for every active product of the list
//   that does not carry that CFOP yet;
// - TPadraoNCM ("NCM PADRÃO POR GRUPO"): the standard NCM of a group and subgroup (TAB_NCM_PDR),
//   which the product register proposes.
// Each change is one unit of work. A group and a subgroup are named by their descriptions, as
// their lists show them; "Todos" is no group.
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class TDMPrincipal;

namespace GruposFiscais {
inline const QString kTodos = QStringLiteral("Todos");

// "Todos" and every group's description, in description order.
QStringList Grupos(TDMPrincipal& principal);
// "Todos" and the descriptions of the group's subgroups (only "Todos" for no group or an
// unknown one).
QStringList Subgrupos(TDMPrincipal& principal, const QString& sGrupo);
// The codes of a group, and of a subgroup within it, named by their descriptions; -1 for
// "Todos" or one not found.
int CodGrupo(TDMPrincipal& principal, const QString& sGrupo);
int CodSubgrupo(TDMPrincipal& principal, int iCodGrp, const QString& sSub);

// The active products of the group and subgroup chosen (a group or subgroup not found narrows
// nothing). `Onde` is the condition alone, its values appended to `valores`.
struct TFiltro {
    int iCodGrp = -1;
    int iCodSub = -1;
    QString Onde(QVariantList& valores, const QString& sAlias = QString()) const;
};
TFiltro Filtro(TDMPrincipal& principal, const QString& sGrupo, const QString& sSub);
// Those products by description, read forward: CM_COD_EST, CM_DES_PROD, CM_NCM (the lists of the
// windows by group).
QSqlQuery Produtos(TDMPrincipal& principal, const QString& sGrupo, const QString& sSub);
} // namespace GruposFiscais

// A save's outcome for the window: the field to focus (and whether to clear it) on a refusal.
struct TRespostaGrupo {
    bool bGravou = false;
    QString sFoco;        // "EdtNCM", "EdtCFOP", "EdtDescricaoCFOP", "CmbGrupo" or empty
    bool bLimpa = false;  // the field focused is cleared
    int iLinhas = 0;      // rows written
};

class TNCMGrupo {
public:
    explicit TNCMGrupo(TDMPrincipal& principal);
    // The checks, the question and backup of the whole catalogue, the change, the log line.
    // iNaLista: the products the list shows.
    TRespostaGrupo Salva(const QString& sGrupo, const QString& sSub, const QString& sNCM, int iNaLista);
    static QString ArquivoBackup(); // "BeforeNCM.FBK" beside the executable
    // The backup step, replaceable by tests: true once the backup in the file is complete.
    std::function<bool(const QString& sArquivo, QString& erro)> FazBackup;

private:
    TDMPrincipal& m_p;
};

class TCFOPGrupo {
public:
    explicit TCFOPGrupo(TDMPrincipal& principal);
    TRespostaGrupo Salva(const QString& sGrupo, const QString& sSub, const QString& sCFOP, const QString& sDescricao,
                         int iNaLista);

private:
    TDMPrincipal& m_p;
};

class TPadraoNCM {
public:
    explicit TPadraoNCM(TDMPrincipal& principal);
    // Every standard by group: CM_COD_NCM_PDR, CM_DES_GRP, CM_DES_SUB, CM_NCM.
    static QString Consulta();
    // The save of "DEFINIR PADRÃO" with the questions and notices of the Part.
    TRespostaGrupo Salva(const QString& sGrupo, const QString& sSub, const QString& sNCM);
    // "Excluir selecionado" and "Excluir todos da grade" (this one after a question): the
    // standards the grid shows, by their keys, so one saved at another station since the grid was
    // read stays. False when nothing was deleted.
    bool Exclui(int iCodNcmPdr);
    bool ExcluiTodos(const QList<int>& iCodNcmPdr);

private:
    int insere(int iCodGrp, const QString& sDesGrp, int iCodSub, const QString& sDesSub, const QString& sNCM);
    TDMPrincipal& m_p;
};

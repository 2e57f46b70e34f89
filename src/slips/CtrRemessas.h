#pragma once
// The daily remittances of registered slips ("CONTROLE DE REMESSAS DIÁRIAS DOS BOLETOS COM
// REGISTRO", TFrmCtrRemessas) without the window:
//   - a settings row with "Com Registro" "Sim" collects its slips in one remittance per day
//     (TAB_CAD_REM, "PREPARADA"), each receivable enrolled once (TAB_CTR_BLT_REM); two stations
//     enrolling at once share the day's one remittance; enrolling holds the remittance's row,
//     so one generated meanwhile takes no more slips (told: enrol them again);
//   - "Gerar Remessa" writes the remittance's file through the slip component: the settings
//     row's CM_NUM_REMESSA taken by one UPDATE ... RETURNING and the remittance claimed
//     ("GERADA", while it still has the status read) in one unit of work committed before the
//     file is written, so a number is used once and two stations pressing at once make one
//     file; slips enrolled after its list was read refuse the file (told: generate it again),
//     never left out of it; the same number stands in the file's name and inside it. A file that cannot be
//     written gives the remittance its status back (the number stays used);
//   - "Remover da remessa" takes one slip out (the bank is not told of a file already sent).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TDMPrincipal;
class TDUDuRozide;

struct TFiltroRemessas {
    QDate dIni, dFim;
    bool bSemPeriodo = false;
    QString sConfiguracao; // "TODAS" or a settings row's name
};

class TCtrRemessas {
public:
    explicit TCtrRemessas(TDMPrincipal& principal) : m_p(principal) {}

    // "TODAS" and every settings row's name, by name.
    QStringList Configuracoes() const;
    // The remittances: CM_COD_REM, CM_DATA, CM_STA_TUS, CM_NOM_CFG and TOTAL (its slips' values).
    QList<QVariantMap> Lista(const TFiltroRemessas& f) const;
    // The slips of a remittance with their receivables: CM_COD_CTR_REM, CM_COD_PGT, CM_DAT_PGT,
    // CM_BOM_PAR, CM_NOS_NUM, CM_PAR_CEL, CM_VAL_PGT, CM_BAX_PGT and CLIENTE ("code - name").
    QList<QVariantMap> Boletos(int iCodRem) const;

    // "Incluir na Remessa Diária" of these receivables under settings row iCodCfg, with the
    // questions and notices of the enrolment; the count enrolled (-1 when refused or declined).
    int IncluiNaRemessaDiaria(int iCodCfg, const QList<int>& recebiveis);

    // "Gerar Remessa" of remittance iCodRem; sCaminho(proposed name) gives the path the user
    // picks (empty: cancelled). True when the file was written.
    bool GeraRemessa(int iCodRem, const std::function<QString(const QString& sProposto)>& sCaminho);
    // The file of these slips (their receivables) under settings row iCodCfg, numbered; no
    // remittance row involved ("Gerar Remessa" of the output options). The path written, empty
    // after a refusal told.
    QString GeraArquivo(int iCodCfg, const QList<int>& recebiveis, const std::function<QString(const QString&)>& sCaminho,
                        int iCodRem = -1, const QString& sStatusLido = QString());

    // "Remover da remessa" of one enrolment, after its question.
    bool Remove(int iCodCtrRem);

    static QString NaoRegistrada();

private:
    TDMPrincipal& m_p;
};

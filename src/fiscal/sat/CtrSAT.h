#pragma once
// The control of issued CF-e ("CONTROLE DE SAT CF-e", TFrmCtrSAT) without the window: the list
// of a period and status, its total, the cancellation request of the last issued CF-e and
// "Cancelar  último CF-e", the extract printed, saved as PDF and mailed.
//
// The cancellation concerns the last issued CF-e (status "EM", highest key) whatever row is
// selected, so it is asked first naming its number, value and buyer; with no issued CF-e nothing
// is sent. The device's cancellation CF-e goes to a file (XML/SAT/<key>-canc.xml) before the row
// is posted "CN" where it is still "EM"; a failed post is tried once more and then told with the
// file's name.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class QWidget;
class TDMPrincipal;

class TCtrSAT {
public:
    explicit TCtrSAT(TDMPrincipal& principal) : m_p(principal) {}

    // "Todos" (empty), "EM", "PR" or "CN"; the buyer's name contains sNome (empty: any).
    QList<QVariantMap> Lista(const QDate& de, const QDate& ate, const QString& sStatus, const QString& sNome) const;
    static QString Situacao(const QString& sStatus);
    static QString Ambiente(const QString& sTipAmb);

    // The last issued CF-e's row, empty when there is none.
    QVariantMap UltimoEmitido() const;
    // Its cancellation request, one line, texts folded as the sale's.
    QString GerarXMLCancelamento(const QVariantMap& cfe) const;
    // True once it is "CN".
    bool CancelarUltimo();

    // "Imprimir CF-e": the cancellation extract of a "CN" row, the extract of an "EM" one, on
    // the settings' model (the ink one in front of pai); any other status is told.
    bool Imprime(int iCodSAT, QWidget* pai = nullptr);
    // "Salvar em PDF": the ink extract (or cancellation extract) of an "EM" or "CN" row at that
    // path, then "Arquivo gerado com sucesso." or "Falha ao gerar PDF do CF-e".
    bool SalvaPDF(int iCodSAT, const QString& sCaminho);
    // The name the save dialog proposes: "CFE_" + the CF-e number.
    QString NomePDF(int iCodSAT) const;
    // "Enviar CF-e por e-mail": an "EM" or "CN" row (this one asked first) mailed to sPara.
    enum class TDestino { Sped, Empresa, Outro };
    // The address of the destination (the typed one for Outro), empty after its notice.
    QString Destino(int iCodSAT, TDestino destino, const QString& sDigitado = {}) const;
    bool EnviaPorEmail(int iCodSAT, const QString& sPara);

    // "Gerar arquivo": the XML of each listed row that was issued or cancelled (the cancellation
    // CF-e for "CN") to <folder>/<key>.XML, on one line; a prepared row, or one whose file is not
    // there afterwards, counts as not written. Tells both counts.
    struct TContagem {
        int iGerados = 0, iNaoGerados = 0;
    };
    TContagem GerarArquivos(const QList<int>& codigos, const QString& sPasta);
    // The context menu's "Salvar *.XML do SAT CF-e" (bCancelamento false) or "... do CANCELAMENTO
    // ..." of one row to that path, on one line; the name the save dialog proposes ("CFE" or
    // "CANCEL_CFE" and the number in nine digits). A row without that XML is told.
    bool TemXml(int iCodSAT, bool bCancelamento) const;
    bool SalvaXml(int iCodSAT, bool bCancelamento, const QString& sCaminho);
    QString NomeXml(int iCodSAT, bool bCancelamento) const;
    // "Extrair LOG": the device's log to that file, after the device answered.
    bool ExtrairLog(const QString& sArquivo);

private:
    TDMPrincipal& m_p;
};

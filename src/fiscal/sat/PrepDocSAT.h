#pragma once
// The CF-e preparation window's commands without the window: the draft's rows as the window
// lists them, the validation, "Transmitir" (TTransmissaoSAT) with the extract after it, and
// "Excluir CF-e".
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TDMPrincipal;

class TPrepDocSAT {
public:
    TPrepDocSAT(TDMPrincipal& principal, int iCodSAT) : m_p(principal), m_iCodSAT(iCodSAT) {}

    QVariantMap Cabecalho() const;
    QList<QVariantMap> Itens() const;
    QList<QVariantMap> Pagamentos() const;
    QString Status() const;

    // "Transmitir": an issued CF-e is told so; the validation's problems asked about first
    // ("ATENÇÃO !!! … Ignorar validação e tentar transmitir?", No shows them through
    // MostraValidacao), then the send; once "EM", "Deseja imprimir o SAT CF-e?" prints the
    // extract on the settings' model, and the copy goes to the settings' address when there is
    // one. True when the CF-e is issued.
    bool Transmitir();
    std::function<void(const QStringList& problemas)> MostraValidacao;
    // "Excluir CF-e": a draft or a cancelled CF-e, after its question; the stored XMLs (sale and
    // cancellation) are first copied to XML/EXCLUIDAS beside the program, and nothing is deleted
    // when a copy fails. An issued CF-e is never deleted.
    bool Excluir();
    // "Salvar como...": the sale XML made anew from the rows, in that file (an existing one
    // replaced after its question). True when written.
    bool SalvaXmlVenda(const QString& sCaminho);
    // "Enviar para ZAVOR": the sale XML as "SAT.XML", the support password, then the mail to the
    // maker's support with the company's data. True when the server took it.
    bool EnviarParaZavor();
    // "Carregar" beside "Total Aproximado de Tributos:" of a product item: its origin and NCM
    // required, asked before a percentage it has is replaced; the IBPT table's share of its NCM
    // (the NCM, then shorter prefixes) and origin (national or imported federal share plus the
    // state share) stored in CM_POR_CNT_TRIB. True when stored.
    bool CarregaTribAprox(int iCodItemSAT);

private:
    TDMPrincipal& m_p;
    int m_iCodSAT;
};

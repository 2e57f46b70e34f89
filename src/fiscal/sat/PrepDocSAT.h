#pragma once
// The CF-e preparation window's commands without the window: the draft's rows as the window
// lists them, the validation, "Transmitir" (TTransmissaoSAT) with the extract after it, and
// "Excluir CF-e".
#include <QList>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;

class TPrepDocSAT {
public:
    TPrepDocSAT(TDMPrincipal& principal, int iCodSAT) : m_p(principal), m_iCodSAT(iCodSAT) {}

    QVariantMap Cabecalho() const;
    QList<QVariantMap> Itens() const;
    QList<QVariantMap> Pagamentos() const;
    QString Status() const;

    // "Transmitir": the validation's problems asked about first ("Deseja transmitir mesmo
    // assim?"), then the send; once "EM", "Deseja imprimir o SAT CF-e?" prints the extract on the
    // settings' model, and the copy goes to the settings' address when there is one. True when
    // the CF-e is issued.
    bool Transmitir();
    // "Excluir CF-e": a draft or a cancelled CF-e, after its question; the stored XMLs (sale and
    // cancellation) are first copied to XML/EXCLUIDAS beside the program, and nothing is deleted
    // when a copy fails. An issued CF-e is never deleted.
    bool Excluir();
    // "Carregar" beside "Total Aproximado de Tributos:" of a product item: its origin and NCM
    // required, asked before a percentage it has is replaced; the IBPT table's share of its NCM
    // (the NCM, then shorter prefixes) and origin (national or imported federal share plus the
    // state share) stored in CM_POR_CNT_TRIB. True when stored.
    bool CarregaTribAprox(int iCodItemSAT);

private:
    TDMPrincipal& m_p;
    int m_iCodSAT;
};

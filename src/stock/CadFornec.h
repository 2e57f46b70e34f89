#pragma once
// The supplier register (TAB_CAD_FOR): one supplier at a time through the register frame, with the
// defaults of a new supplier, the save rules (the name required, a foreign supplier's city, the
// phones in one shape), the participant change log TAB_0175 of the fields the tax books follow,
// the deletion of a supplier nothing refers to, and the merge of one supplier into another.
// The window TFrmCadFornec only shows what this class holds and calls it.
//
// A save and its change-log rows are one unit of work, and so is a merge: every reference moves to
// the target and the source is deleted, or nothing changes.
#include "shell/Cadastro.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

class TCadFornec {
public:
    explicit TCadFornec(TDMPrincipal& principal);

    TCadastro& Cadastro() { return m_cad; }
    const TCadastro& Cadastro() const { return m_cad; }
    QVariant Valor(const QString& campo) const { return m_cad.Valor(campo); }
    QString Texto(const QString& campo) const { return m_cad.Valor(campo).toString(); }
    // A value typed by the user; a stored supplier goes into edit.
    bool DefineValor(const QString& campo, const QVariant& valor);

    // Opens the suppliers by name; an empty table starts a new supplier; iCodSelFor above 0
    // moves to that supplier.
    void Abre(int iCodSelFor = 0);
    // Moves to the supplier of that code (saving a typed change first); false when it is not there.
    bool VaiPara(int iCodFor);

    bool Primeiro();
    bool Ultimo();
    bool Anterior();
    bool Proximo();
    bool Novo();
    // The post with every rule; false when refused (the notice shown, the row still pending).
    bool Salva();
    void Cancela() { m_cad.Cancela(); }
    void Atualiza() { m_cad.Abre(); }
    // Whether the window may close: a pending supplier is asked about (Yes saves, No cancels).
    bool Fecha();

    // The suppliers by name, for the quick search: code, company name and trade name.
    struct TLinhaBusca {
        int iCod;
        QString sRazao, sFantasia;
    };
    QList<TLinhaBusca> Nomes() const;

    // ---- delete and merge --------------------------------------------------------------------
    // Rows of other tables that name this supplier (entries, orders, accounts, finance entries,
    // supplier payments and credits, returns, the products' supplier codes).
    int Usos(int iCodFor) const;
    // "Apagar Fornecedor": the checks and questions, then the row deleted; true when deleted.
    bool Apaga();
    // The target of a merge, chosen by the user with the source left out: the picker by default
    // (TFrmSelFornec with iCodNaoMostra); true with the choice in iCodSelFornec and sFornec.
    std::function<bool(int iCodOrigem)> SelecionaDestino;
    // "Transferir histórico": the checks and questions, the target chosen, then Transfere.
    bool TransfereHistorico();
    // Every reference to the source moves to the target and the source is deleted, in one unit of
    // work. Supplier codes of a product and groups the target already has are not doubled.
    void Transfere(int iOrigem, int iDestino, const QString& sNomeDestino);

    // ---- working state ------------------------------------------------------------------------
    bool bInsert = false; // the last save was an insert
    QString sRazSocAnt, sCodPaisAnt, sCPFCNPJAnt, sIeAnt, sCodMunAnt, sSuframaAnt, sEndAnt, sNumAnt, sCompleAnt,
        sBairroAnt;

private:
    QString antesDeSalvar();
    void guardaAnteriores();
    void registra0175();
    void Registar0175(const QString& sAnterior, const QString& sNumCampo);
    bool deixa();
    // Saves or drops a typed change after the question; false when it is still pending.
    bool resolvePendente();

    TDMPrincipal& m_p;
    TCadastro m_cad;
};

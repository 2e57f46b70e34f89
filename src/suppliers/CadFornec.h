#pragma once
// The supplier register (TAB_CAD_FOR): one supplier at a time through the register frame, with the
// defaults of a new supplier, the save rules (the name required, a foreign supplier's city, the
// phones in one shape), the participant change log TAB_0175 of the fields the tax books follow,
// the deletion of a supplier nothing refers to, and the merge of one supplier into another.
// The window TFrmCadFornec only shows what this class holds and calls it.
//
// A save and its change-log rows are one unit of work, and so is a merge: every reference moves to
// the target and the source is deleted, or nothing changes.
//
// Beside the supplier, its distribution lines (TAB_LIN_DST): the product groups it sells, kept in
// key order through a register frame of their own that follows the current supplier. A line names
// a group, and is only kept for a supplier already saved.
#include "suppliers/Fornecedores.h"
#include "ui/RegistroCadastro.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDMPrincipal;

class TCadFornec : public TRegistroCadastro {
public:
    explicit TCadFornec(TDMPrincipal& principal);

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
    // (TFrmSelFornec with iCodNaoMostra); the supplier chosen, nothing when cancelled.
    std::function<std::optional<TFornecedorEscolhido>(int iCodOrigem)> SelecionaDestino;
    // "Transferir histórico": the checks and questions, the target chosen, then Transfere.
    bool TransfereHistorico();
    // Every reference to the source moves to the target and the source is deleted, in one unit of
    // work. Supplier codes of a product and groups the target already has are not doubled.
    void Transfere(int iOrigem, int iDestino, const QString& sNomeDestino);

    // ---- distribution lines (the groups grid) -------------------------------------------------
    TCadastro& Linhas() { return m_lin; }
    // The product groups offered, code and description, by description; read again by Grupos().
    struct TGrupo {
        int iCod;
        QString sDescricao;
    };
    QList<TGrupo> Grupos() const;
    // Entering the grid: false (the notice shown, the focus for the name) while there is no
    // supplier, while its changes are not saved, or while no product group exists (the group
    // register offered). A supplier without lines starts a new one.
    bool EntraLinhas();
    // Leaving the grid with a pending line: asked, Yes saves (false when refused), No cancels.
    bool SaiLinhas();
    // The group register (TFrmCadGrpSubGrp), after a pending supplier change is resolved; by
    // default the window, replaceable where none is at hand.
    std::function<void()> AbreCadastroGrupos;
    bool AbreGrupos();

    // ---- working state ------------------------------------------------------------------------
    QString sRazSocAnt, sCodPaisAnt, sCPFCNPJAnt, sIeAnt, sCodMunAnt, sSuframaAnt, sEndAnt, sNumAnt, sCompleAnt,
        sBairroAnt;

private:
    QString antesDeSalvar();
    void guardaAnteriores();
    void registra0175();
    // Saves or drops a typed change after the question; false when it is still pending.
    bool resolvePendente();
    void abreLinhas();
    QString antesDeSalvarLinha();
    TCadastro m_lin;
    int m_fornecLinhas = -2; // the supplier whose lines are loaded
};

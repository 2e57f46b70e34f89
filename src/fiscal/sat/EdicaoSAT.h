#pragma once
// What "PREPARAR DOC SAT CF-e" edits of a draft, without its widgets: the CF-e row (buyer,
// delivery, complementary information), its product and service items and its payments, each a
// register frame (ui/Cadastro.h) whose posts are committed as they run.
//
// An issued or cancelled CF-e is what the device signed: its rows are shown but refuse every
// edit ("Esse SAT já foi emitido."), so the stored rows never disagree with the signed XML.
//
// Salva posts the product items, the service items, the payments and the CF-e row, in that order;
// Pendente is true while any of them holds a change, which "Transmitir" and the XML actions refuse.
#include "ui/Cadastro.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDMPrincipal;

class TEdicaoSAT {
public:
    TEdicaoSAT(TDMPrincipal& principal, int iCodSAT);
    ~TEdicaoSAT();

    TCadastro& Cfe() { return *m_cfe; }
    TCadastro& Produtos() { return *m_prod; }
    TCadastro& Servicos() { return *m_sv; }
    TCadastro& Pagamentos() { return *m_pgt; }
    int CodSAT() const { return m_iCodSAT; }
    // Another CF-e, read at once.
    void DefineCodSAT(int iCodSAT);

    void Abre();
    bool Pendente() const;
    // True when nothing is left pending.
    bool Salva();
    void Cancela();
    bool Emitido() const;

    // The boxes "Informar" and "Entrega em Domicílio": CM_INFO_DEST / CM_ENTREGA between "S" and "N".
    void Alterna(const QString& sCampo);

    // Postal-code lookup of the delivery address (Enter in "CEP" or its picture); true when filled.
    bool PesquisaCEP();
    // The municipality picked for the delivery (state, name, IBGE code).
    void DefineMunicipioEntrega(const QString& sUF, const QString& sMun, const QString& sCodMun);

    // "Remover esse produto do SAT CF-e" / "Remover esse Serviço da NFC-e": asked, deleted, told.
    bool RemoveItem(bool bServico);
    // "Definir todos com CFOP:" and "Definir todos com CST ou CSOSN:" on Enter.
    bool AplicaCFOPATodos(const QString& sCFOP);
    bool AplicaCSTATodos(const QString& sCST);
    static const QStringList& CSTsAceitos();
    // "Carregar" beside "CEST": the NCM's CEST (TFrmQuerys1::DevolveCest, chosen among several).
    bool CarregaCEST();
    // ISSQN municipality of the current service: picked, the registered customer's, the company's.
    bool DefineMunicipioISSQN(const QString& sCodMun);
    bool MunicipioISSQNDoDestinatario();
    bool MunicipioISSQNDoEmitente();

    // Payments: "Incluir Pagamento", "Excluir Selecionado", "Excluir todos".
    bool IncluiPagamento();
    bool ExcluiPagamento();
    bool ExcluiPagamentos();

    // The payment codes offered ("1 - Dinheiro" … "7 - Outros").
    static const QList<QPair<QString, QString>>& FormasPagamento();

private:
    bool semServico();
    TDMPrincipal& m_p;
    int m_iCodSAT;
    std::unique_ptr<TCadastro> m_cfe, m_prod, m_sv, m_pgt;
};

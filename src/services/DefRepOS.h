#pragma once
// The defects a customer reported for one service order or budget (TAB_CAD_DEF): one text line per
// row, in key order, typed in place. A document in a closed status refuses every change. A long
// description continues on the next line after 100 characters, and Enter starts a new line; the
// new line is stored only once it holds text, so no blank or placeholder line is left behind.
#include "ui/Cadastro.h"

#include <QString>

class TDMPrincipal;

// What the defect sheet is told besides the rows it reads itself.
struct TFolhaDefeito {
    QString sCqrlOS;  // the caption before the document number
    QString sTel;     // the phones line
    QString snomcli;  // the walk-in customer's name
    QString sTipoImp; // "Avulso" for a walk-in budget, a blank otherwise
};

class TDefRepOS {
public:
    explicit TDefRepOS(TDMPrincipal& principal);
    TCadastro& Cadastro() { return m_cad; }

    static constexpr int kTamanhoLinha = 100;

    // The document's lines; a document without any starts a new one (refused, with the status
    // notice, when the document is closed).
    void Abre(int iCodOs);
    int CodOs() const { return m_iCodOs; }

    // Whether the document may still change: "CANCELADA", "CAIXA", "CARTEIRA", "QUITADA" and
    // "FATURADA" refuse, with the notice naming the status.
    bool PodeAlterarOS(int iCodOs);

    // The actions of the window, each behind PodeAlterarOS.
    bool Novo();
    bool Edita();
    bool Salva();      // a new line still blank is dropped instead of stored
    void Cancela() { m_cad.Cancela(); }
    bool Exclui();     // "Excluir": asked first
    bool ExcluiLinha(); // the pop-up "Excluir linha": no question
    // Enter on the line being edited: it is saved and a new line is started.
    bool Enter();
    // Typing into the line being edited (starting an edit, or a line in an empty list): a key
    // typed while the line already holds 100 characters or more continues on a new line.
    bool Digita(const QString& texto);
    // A new line left blank is dropped; closing then asks only about text typed.
    void DescartaVazia();
    bool Fecha();

    // The document's captions and phones for the defect sheet.
    TFolhaDefeito Folha();

private:
    bool novaVazia() const;
    TDMPrincipal& m_p;
    TCadastro m_cad;
    int m_iCodOs = 0;
};

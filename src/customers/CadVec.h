#pragma once
// The older flat model list TAB_CAD_VEC ("CADASTRO DE VEÍCULOS"): one row per model with its
// maker, still tied to products (TAB_VEC_PROD), services (TAB_VEC_SV) and older customer
// vehicles (CM_VEC_COD). Row -1 is reserved: never changed, never deleted. Model names are
// unique in the table, compared upper-cased.
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

struct TLinhaCadVec {
    int iCodVec = 0; // 0: a row not yet posted
    QString sVec;
    QString sMontadora;
    QString sAnoLan;
    QString sTipo;
    bool Nova() const { return iCodVec == 0; }
};

struct TFiltroCadVec {
    QString sMontadora;        // "Todas" or blank: every maker
    bool bPorVeiculo = false;  // "Ordenar por": "Veículo" (model) or "Montadora" (maker, model)
    QString sTexto;            // part of the model name, blank: any
};

class TCadVec {
public:
    explicit TCadVec(TDMPrincipal& principal) : m_p(principal) {}

    static const QString& Todas(); // "Todas"

    // The list the window opens with: real rows (code above 0) by maker and model.
    QList<TLinhaCadVec> ListaInicial();
    // The filtered list (the reserved row included when it fits) and its count. The text is
    // bound; its own % and _ work as wildcards.
    QList<TLinhaCadVec> Lista(const TFiltroCadVec& f);
    int Conta(const TFiltroCadVec& f);
    int ContaTodos();
    // "Todas" and the distinct non-empty makers.
    QStringList Montadoras();

    // The checks before a post, in order, each refusal shown under "Aviso". The row's texts come
    // back upper-cased; a new row gets its key. iColunaFoco: 2 when the launch year is at fault.
    // True when posted and committed.
    bool Salva(TLinhaCadVec& linha, int* iColunaFoco = nullptr);
    // Whether the row may go into editing at all (the reserved row may not), with the notice.
    bool PodeAlterar(const TLinhaCadVec& linha);

    // "Excluir veículo": the checks, the questions, the row and its product and service links in
    // one transaction. True when deleted.
    bool Exclui(const TLinhaCadVec& linha);
    // "Apagar veículos selecionados": every listed row that no customer vehicle uses, with its
    // links, in one transaction; the reserved row never. False when the question got a No.
    bool ApagaSelecionados(const QList<TLinhaCadVec>& linhas, int* iApagados = nullptr);

    bool bApagandoVec = false; // while the bulk delete runs: no duplicate test, no change question
    bool bDesistiu = false;    // the last Salva ended on a No to the change question

private:
    QList<TLinhaCadVec> consulta(const QString& sql, const QVariantList& valores);
    QString onde(const TFiltroCadVec& f, QVariantList& valores) const;
    int usosCliente(int iCodVec);
    void apagaLinha(int iCodVec);

    TDMPrincipal& m_p;
};

#pragma once
// "DEFINIR ALÍQUOTAS": one registered ICMS rate (TAB_CAD_ALQ) written into every marked product.
//
// The marks are this station's own (TAB_SEL_ALQ_PROD, keyed by the station's name): another
// station marking, clearing or applying at the same time never touches them, and the shared
// product column CM_SEL_ECT is left alone. Opening clears the station's marks; "Marcar todos"
// marks every product (inactive ones too, which the list does not show); each change of a mark
// is committed as it is made. "Aplicar" writes the rate's code into the station's marked
// products in one unit of work; the products stay marked.
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

class TDefAlq {
public:
    // The station whose marks these are: the computer's name of the main module by default.
    explicit TDefAlq(TDMPrincipal& principal, const QString& sEstacao = QString());

    struct TAliquota {
        int iCodAlq = 0;
        qint64 iValor = 0; // hundredths of a percent
        QString sTexto;    // "00.00": "18,00", "07,00"
    };

    // The window's opening: the station's marks cleared, the rates read. False (with the notice
    // "Nenhuma ALÍQUOTA cadastrada ...") when no rate is registered: the window then closes.
    bool Abre();
    const QList<TAliquota>& Aliquotas() const { return m_aliquotas; }
    // The rates read again, in key order: what the list shows and Aplica's positions refer to.
    QList<TAliquota> LeAliquotas();

    // The list "LISTA DE PRODUTOS": the active products by description; its columns CM_COD_EST,
    // CM_COD_ORG, CM_DES_PROD, CM_UNI_DAD, CM_VAL_CMP, CM_VAL_VND, GRUPO, SUBGRUPO, CM_COD_AUT,
    // CM_COD_FOR (the mark is Marcado's).
    static QString Consulta();

    bool Marcado(int iCodEst) const { return m_marcados.contains(iCodEst); }
    int QtdMarcados() const { return static_cast<int>(m_marcados.size()); }
    // One product marked or unmarked.
    void Marca(int iCodEst, bool bMarca);
    // "Marcar todos" checked or not: every product of the table marked, or none.
    void MarcaTodos(bool bMarca);

    // "Definir alíquota": the station's marked products that still exist; with none, the notice
    // "Nenhum PRODUTO marcado ..." and false.
    bool PodeDefinir();
    // "Aplicar" with the rate at that position of the list: the question, the rate written into
    // the marked products in one unit of work, the notice. The products written, -1 when nothing
    // was (not confirmed, the rate gone, refused: told).
    int Aplica(int iPosicao);

    QString Estacao() const { return m_estacao; }

private:
    void leMarcados();

    TDMPrincipal& m_p;
    QString m_estacao;
    QList<TAliquota> m_aliquotas;
    QSet<int> m_marcados;
};

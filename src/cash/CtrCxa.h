#pragma once
// The rules of the older cash control ("  CONTROLE DE MOVIMENTO DOS CAIXAS", window TFrmCtrCxa):
// the movements of TAB_MOV_CXA of one register or of all over a period, filtered by one kind,
// sorted by one column, with the "Selecionado", "Entradas" and "Saídas" totals of the period in
// cents, and the colour of reversal, discount and counter-sale rows. Only reads; values bound.
#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

class TCtrCxa {
public:
    explicit TCtrCxa(TDMPrincipal& principal);

    // The radio buttons of "FILTRO/MOVIMENTOS", in their order.
    enum class TTipo { Todos, Dinheiro, Cartao, Cheque, Carteira, Descontos, Sangrias, Suprimento, Estornos, Boleto };
    static QList<QPair<TTipo, QString>> Tipos();
    // The sort column set by a click on a title; Nenhuma keeps the database's order.
    enum class TOrdem { Nenhuma, Caixa, Data, Origem, Login, Valor, Tipo };
    // The column a title click sorts by ("Observação" and unknown titles: the date).
    static TOrdem OrdemDoTitulo(const QString& sTitulo);

    struct TFiltro {
        TTipo tipo = TTipo::Todos;
        int iCodCxa = -1; // -1: every register
        QDate dIni, dFim;
        TOrdem ordem = TOrdem::Nenhuma;
    };
    struct TConsulta {
        QString sSql;
        QVariantList valores;
    };
    // The list: every column of the movement plus the register's description as CAIXA.
    static TConsulta Lista(const TFiltro& f);
    QSqlQuery AbreLista(const TFiltro& f);

    struct TTotais {
        qint64 iSelecionado = 0, iEntradas = 0, iSaidas = 0;
    };
    TTotais Totais(const TFiltro& f);

    // The register box: code and description of every register but the automatic one.
    QList<QPair<int, QString>> Caixas();

    enum class TCor { Padrao, Vermelho, Azul };
    // A row's text colour (white background; blue background and white text when selected):
    // reversals and discounts red, counter sales blue; a discount wins over the origin.
    static TCor Cor(const QString& sOrigem, const QString& sTipo);

    // The kind codes' legend, as the window shows it.
    static QString Legenda();

private:
    TDMPrincipal& m_p;
};

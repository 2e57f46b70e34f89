#pragma once
// "RELATÓRIO DE PRODUTOS": the catalogue under the window's filters, its five counters and the
// value of the stock listed, the optional computed column (stock at a date, net movement of a
// period, exits of the last N days) and what the list hands on (CSV, labels, prints, clean-up).
// Every typed text and every date is a bound parameter; the window (TFrmRelatEst) only gathers
// its controls into a TFiltro.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class QSqlQueryModel;
class TDMPrincipal;
class TModeloConsulta;

namespace RelatEst {

inline const QString kTodos = QStringLiteral("Todos");

enum class TSituacao { Todos, Disponivel, Falta, Acabando, Acima, Inativos, SemLocal };
enum class TExtra { Nenhuma, EstoqueEm, EstoquePeriodo, VendidoDias, VendidoDiasMaiorZero };
enum class TBaseValor { Venda, Venda2, Compra, Custo };

struct TFiltro {
    TSituacao situacao = TSituacao::Todos;
    bool bDisponivel = false; // "Usar informação do campo: QTDE. DISPONÍVEL"
    bool bInativos = false;   // "Incluir inativos"
    bool bMinimo = false;     // only products whose minimum is above zero
    bool bPorLocal = false;   // "Pesquisar por meio da localização"
    QString sPesq;            // as typed (upper case)
    bool bTem = false;        // "Tem" (anywhere) rather than "Inicia com"
    int iOrdem = -1;          // index of "Ordenar por"; -1 none
    QString sFabricante = kTodos, sGrupo = kTodos, sSubGrupo = kTodos;
    TBaseValor base = TBaseValor::Venda;
    TExtra extra = TExtra::Nenhuma;
    QDate dExtra1, dExtra2; // the date, or the period's start and end
    int iDias = 0;          // the N of the exits column
    bool bComEstoque = false; // only products with stock (the inventory sheets)
};

struct TConsulta {
    QString sql;
    QVariantList valores;
};

struct TContadores {
    int iQtd = 0, iFalta = 0, iAcab = 0, iAcima = 0, iInat = 0;
    TCentavos total; // quantity in use × the chosen price, over the rows of "Selecionados"
};

// The grid's columns lead the listing query, EXTRA at kColunaExtra.
inline constexpr int kColunaExtra = 6;
inline constexpr int kColunasGrade = 34;
// The listing query: the products with their maker, group, subgroup, application, location text
// and the column EXTRA. A maker name that no longer exists is put back to "Todos" in f.
TConsulta Consulta(TDMPrincipal& principal, TFiltro& f);
// The counters and the stock value over the same filters (never the extra condition).
TContadores Contadores(TDMPrincipal& principal, TFiltro& f);
// The inventory sheets' own query: the products with stock under the text, maker, group and
// subgroup filters and the order (past "Valor venda", by description); status, minimum, location
// search and the extra column play no part. Its total is the stock × the price of base.
TConsulta ConsultaInventario(TDMPrincipal& principal, TFiltro& f);
TCentavos TotalInventario(TDMPrincipal& principal, TFiltro& f, TBaseValor base);
// The keys the listing query gives (its column sColuna), in its order.
QList<int> Chaves(TDMPrincipal& principal, const TConsulta& c, const QString& sColuna = QStringLiteral("CM_COD_EST"));
// The grid's model over the query, read whole (the next statement on the connection would end
// the cursor's own transaction); throws TErroBanco when the query fails.
void CarregaModelo(QSqlQueryModel& modelo, TDMPrincipal& principal, const TConsulta& c);
// The grid's model over the query, read forward as the grid scrolls, its first rows at once: the
// cursor keeps a transaction of its own, so the statements run meanwhile leave it whole. Throws
// TErroBanco when the query fails.
void AbreModelo(TModeloConsulta& modelo, TDMPrincipal& principal, const TConsulta& c);

// The grid's title of the computed column ("~" is the line break of the two-line titles).
QString TituloExtra(const TFiltro& f);

// The checks of the extra column's inputs: an empty notice when the text was read.
QString LeData(const QString& sTexto, QDate& d);
QString LeDias(const QString& sTexto, int& iDias);
QString ConferePeriodo(const QDate& inicio, const QDate& fim);

// The maker, group and subgroup lists: "Todos" first.
QStringList Fabricantes(TDMPrincipal& principal);
QStringList Grupos(TDMPrincipal& principal);
QStringList SubGrupos(TDMPrincipal& principal, const QString& sGrupo);

// The line the bulk stock runs append to Log.Txt in the installation folder: the event, the user,
// the scope, the server's date and "; Horario:" h:m:s without leading zeros.
QString LinhaLog(const QString& sEvento, const QString& sUsuario, const QString& sEscopo, const QDateTime& agora);
void GravaLog(TDMPrincipal& principal, const QString& sEvento, const QString& sEscopo);

} // namespace RelatEst

#pragma once
// A print run of Argox labels: the label list ("key;quantity" a line) becomes rows of the roll,
// and each row one job of the model's command text (ArgoxComandos.h), sent through the
// program's raw printer (ui/PrintGNRDialog.h) to the path of the Argox settings: a
// device, "tcp://host:9100" or "cups:QUEUE", one connection or one lp job per row.
//
// A Windows share ("\\PC\ARGOX", as an older ARGOX.INI names the printer) is refused with a
// notice saying what to give instead. A plain file is no printer: an existing one is replaced
// only after a question, and the run writes every job into it (opening it once), so that it
// holds the whole run and not just its last row. A printer that cannot be opened or stops taking
// the bytes ends the run with its message under "ERRO"; the rows already sent stay printed and no
// job is left open.
#include "products/ArgoxComandos.h"
#include "products/EtiquetasArgox.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QSqlQuery;
class TDMPrincipal;

struct TPedidoArgox {
    bool bPPLA = false;
    bool bPPLB = false;
    int iCodModelo = -1;
    QString sCaminhoImpressora;
    QStringList MemoEtiquetas; // "key;quantity" a line, in print order
    int iQtdEtiquetas = 0;     // what was asked for, as told; the rows come from the list
};

class TImpressaoArgox {
public:
    explicit TImpressaoArgox(TDMPrincipal& principal);
    ~TImpressaoArgox();

    // The label's product: every column of TAB_CAD_PROD, FABRICANTE (the maker's name),
    // APLICACAO (the procedure's text) and LOCAL (the registered location when the setting
    // CM_TIP_LOCAL is "AT", the free text otherwise; "Sem registro de localização" when null),
    // by column name in capitals. Empty for a key that is no product. Read once per key.
    QVariantMap Produto(const QString& sChave);

    // The run. antesDaLinha(row, rows) runs before each row (1 = first): the window's progress
    // and pause; parar is asked after each list line and entry while the rows are made, and
    // before each row's job. True when every row was sent.
    bool ImprimeEtiquetas(const TPedidoArgox& pedido, const std::function<void(int iLinha, int iLinhas)>& antesDaLinha = {},
                          const std::function<bool()>& parar = {});
    // The rows the last run made (ArgoxComandos.h's LinhasDeEtiquetas).
    const QStringList& Linhas() const { return m_linhas; }

private:
    // The products of the run's rows, 250 keys a statement, with the columns its fields
    // show only: what a label prints is read before its first job is sent.
    void leProdutosDaCorrida(const QStringList& linhas, const QList<Argox::TCampo>& campos);
    int leProdutos(QSqlQuery& q, const QList<int>& chaves);

    TDMPrincipal& m_p;
    TEtiquetasArgox m_tabelas;
    QHash<int, QVariantMap> m_produtos;
    QStringList m_linhas;
};

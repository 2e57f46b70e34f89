#include "support/ListaCtrNFTeste.h"

#include "context/DMPrincipal.h"

#include <QSqlQuery>

TListaCtrNFTeste::TListaCtrNFTeste(TDMPrincipal& principal, IMensagens& mensagens, bool bNFCe)
    : m_principal(principal), m_mensagens(mensagens), m_bNFCe(bNFCe)
{
}

QList<int> TListaCtrNFTeste::CodigosListados() const
{
    if (codigos)
        return *codigos;
    QList<int> r;
    QSqlQuery q(m_principal.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_COD_DANFE FROM TAB_CAB_DANFE WHERE CM_MOD_ELO = ? ORDER BY CM_NUM_NF, CM_COD_DANFE"));
    q.addBindValue(Modelo());
    if (q.exec())
        while (q.next())
            r << q.value(0).toInt();
    return r;
}

namespace {
QString tira(std::deque<QString>& fila)
{
    if (fila.empty())
        return {};
    QString r = fila.front();
    fila.pop_front();
    return r;
}
} // namespace

QString TListaCtrNFTeste::PedeArquivoSalvar(const TPedidoArquivoCtrNF& pedido)
{
    pedidos << pedido;
    return tira(arquivos);
}

QString TListaCtrNFTeste::PedeArquivoAbrir(const TPedidoArquivoCtrNF& pedido)
{
    pedidos << pedido;
    return tira(arquivos);
}

QString TListaCtrNFTeste::PedePasta(const QString& sTitulo)
{
    TPedidoArquivoCtrNF p;
    p.sTitulo = sTitulo;
    pedidos << p;
    return tira(pastas);
}

bool TListaCtrNFTeste::PedeTexto(const QString& sTitulo, const QString& sPrompt, QString& sTexto)
{
    titulosTexto << sTitulo + QLatin1Char('|') + sPrompt;
    sTexto.clear();
    if (textos.empty())
        return false;
    const std::optional<QString> r = textos.front();
    textos.pop_front();
    if (!r)
        return false;
    sTexto = *r;
    return true;
}

#include "products/ArgoxImpressao.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/telas/PrintGNRDialog.h"

#include <QFileInfo>
#include <QSqlError>

namespace {

const QString kLocalCadastradoArgox = QStringLiteral("ARGOX_LOCAL_CADASTRADO");

} // namespace

TImpressaoArgox::TImpressaoArgox(TDMPrincipal& principal) : m_p(principal), m_tabelas(principal) {}

TImpressaoArgox::~TImpressaoArgox() = default;

QVariantMap TImpressaoArgox::Produto(const QString& sChave)
{
    const auto it = m_produtos.constFind(sChave);
    if (it != m_produtos.constEnd())
        return *it;
    bool ok = false;
    const int iCodEst = sChave.trimmed().toInt(&ok);
    QVariantMap p;
    if (ok) {
        if (!m_qryProduto) {
            m_qryProduto = std::make_unique<QSqlQuery>(m_p.DBAUTO());
            m_qryProduto->setForwardOnly(true);
            if (!m_qryProduto->prepare(
                    QStringLiteral("SELECT P.*, F.CM_DES_FAB AS FABRICANTE, "
                                   "(SELECT FIRST 1 A.RESULT FROM APLICACAO(P.CM_COD_EST) A) AS APLICACAO, "
                                   "L.CM_DES_CRI AS %1 FROM TAB_CAD_PROD P "
                                   "LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
                                   "LEFT JOIN TAB_LOCAL_PROD L ON L.CM_COD_LOCAL = P.CM_COD_LOC "
                                   "WHERE P.CM_COD_EST = ?")
                        .arg(kLocalCadastradoArgox))) {
                const QSqlError erro = m_qryProduto->lastError();
                m_qryProduto.reset();
                throw TErroBanco(erro);
            }
        }
        QSqlQuery& q = *m_qryProduto;
        q.addBindValue(iCodEst);
        if (!q.exec())
            throw TErroBanco(q.lastError());
        if (q.next()) {
            p = Sql::Linha(q);
            const QVariant cadastrado = p.take(kLocalCadastradoArgox);
            const bool bAutomatico = m_p.QryCfgGer.Texto(QStringLiteral("CM_TIP_LOCAL")).trimmed() == QLatin1String("AT");
            QVariant local = bAutomatico ? cadastrado : p.value(QStringLiteral("CM_LOC_EST"));
            if (local.isNull())
                local = s("Sem registro de localização");
            p.insert(QStringLiteral("LOCAL"), local);
        }
        q.finish();
    }
    m_produtos.insert(sChave, p);
    return p;
}

bool TImpressaoArgox::ImprimeEtiquetas(const TPedidoArgox& pedido, const std::function<void(int, int)>& antesDaLinha,
                                       const std::function<bool()>& parar)
{
    IMensagens& msg = m_p.Mensagens();
    const auto deveParar = [&parar] { return parar && parar(); };
    m_linhas.clear();
    m_produtos.clear();
    if (!pedido.bPPLA && !pedido.bPPLB) {
        msg.Aviso(s("O PADRÃO de comunicação com a impressora deve ser PPLA ou PPLB."), kAviso);
        return false;
    }
    const Argox::TLinguagem l = pedido.bPPLA ? Argox::TLinguagem::PPLA : Argox::TLinguagem::PPLB;
    try {
        const std::optional<Argox::TModelo> modelo = m_tabelas.Modelo(pedido.iCodModelo);
        if (!modelo) {
            msg.Aviso(s("Não foi possível selecionar o modelo. Tente novamente."), kAviso);
            return false;
        }
        QList<Argox::TCampo> campos = m_tabelas.Campos(modelo->iCod);
        Argox::OrdenaCampos(campos, l);
        m_linhas = Argox::LinhasDeEtiquetas(pedido.MemoEtiquetas, modelo->iQtdLinha, parar);
        if (deveParar())
            return false;

        const QString& sCaminho = pedido.sCaminhoImpressora;
        const bool bArquivo = TPrintGNRDialog::ArquivoComum(sCaminho);
        if (bArquivo && !m_linhas.isEmpty() && QFileInfo(sCaminho.trimmed()).isFile()
            && !msg.Pergunta(s("O arquivo %1 já existe e será substituído pelas etiquetas. Deseja substituí-lo?")
                                 .arg(QLatin1Char('"') + sCaminho.trimmed() + QLatin1Char('"')),
                             kPergunta))
            return false;

        TPrintGNRDialog impressora;
        impressora.PortaPar = sCaminho;
        const auto produto = [this](const QString& sChave) { return Produto(sChave); };
        for (int i = 0; i < m_linhas.size(); ++i) {
            if (antesDaLinha)
                antesDaLinha(i + 1, int(m_linhas.size()));
            // A printer's job ends with its row; a file takes the run whole.
            if (impressora.Aberto() && !bArquivo)
                impressora.EndDoc();
            if (deveParar()) {
                if (impressora.Aberto())
                    impressora.EndDoc();
                return false;
            }
            const QByteArray trabalho = Argox::Trabalho(l, *modelo, campos, m_linhas.at(i), produto);
            if (!impressora.Aberto())
                impressora.BeginDOC();
            impressora.EnviaBytes(trabalho);
        }
        if (impressora.Aberto())
            impressora.EndDoc();
        return true;
    } catch (const TErroImpressora& e) {
        msg.Erro(e.Texto(), QStringLiteral("ERRO"));
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    return false;
}

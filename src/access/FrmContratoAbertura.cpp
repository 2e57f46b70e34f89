/*
 * Builds a read-only window with two tabs of fixed text. The two static functions return the
 * texts, and the constructor puts each into its own text box and tab. Nothing is loaded or saved,
 * so changing the wording means changing the literals here.
 */
#include "access/FrmContratoAbertura.h"

#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmContratoAbertura);

QString TFrmContratoAbertura::TextoSistema()
{
    // Adjacent literals are joined with nothing between them, so each piece that continues a
    // sentence must end in its own space. Only the \n marks break lines; the text box wraps the
    // rest to its width.
    return s("CONTRATO DE LICENÇA DE USO DO SISTEMA ZAVOR\n\n"
             "1. A ZAVOR Informática concede ao cliente o direito de uso do sistema nos computadores da sua empresa, "
             "sem exclusividade e sem transferência a terceiros.\n"
             "2. O cliente é responsável pelos dados lançados no sistema, pelas cópias de segurança do banco de dados e "
             "pela guarda das senhas dos seus usuários.\n"
             "3. Os documentos fiscais são emitidos com os dados e o certificado digital informados pelo cliente, que "
             "responde pelo seu conteúdo perante o fisco.\n"
             "4. O suporte técnico é prestado pelos canais de atendimento da ZAVOR Informática, nos horários divulgados.\n"
             "5. As atualizações do sistema são disponibilizadas enquanto vigorar a licença.");
}

QString TFrmContratoAbertura::TextoTef()
{
    return s("TERMOS DE USO DO TEF (TRANSFERÊNCIA ELETRÔNICA DE FUNDOS)\n\n"
             "1. O TEF liga o sistema ao gerenciador de pagamentos com cartão contratado pelo cliente junto à sua "
             "empresa de TEF e às administradoras de cartões.\n"
             "2. As taxas, os prazos de repasse e a conciliação das vendas com cartão são tratados entre o cliente e "
             "essas empresas.\n"
             "3. O cliente mantém o gerenciador de pagamentos e o PIN-pad instalados e homologados conforme as "
             "orientações da empresa de TEF.\n"
             "4. Os comprovantes de cada transação devem ser guardados pelo prazo exigido pelas administradoras.");
}

// The principal is left unnamed because the window needs no database or messages; the parameter
// list matches that of the other windows given to REGISTRA_JANELA.
TFrmContratoAbertura::TFrmContratoAbertura(TDMPrincipal&, QWidget* parent) : QDialog(parent)
{
    setObjectName(s("FrmContratoAbertura"));
    setWindowTitle(s("Contrato"));
    auto* lay = new QVBoxLayout(this);
    PgContrato = new QTabWidget(this);
    PgContrato->setObjectName(s("PgContrato"));
    // Uses PgContrato as parent, so the tab widget must exist before the first call.
    auto memo = [this](const char* nome, const QString& texto) {
        auto* m = new QPlainTextEdit(texto, PgContrato);
        m->setObjectName(s(nome));
        m->setReadOnly(true);
        return m;
    };
    MemoSistema = memo("MemoSistema", TextoSistema());
    MemoTef = memo("MemoTef", TextoTef());
    // The first tab added becomes the current one, so the window opens on the system's terms.
    PgContrato->addTab(MemoSistema, s("SISTEMA"));
    PgContrato->addTab(MemoTef, s("TEF"));
    lay->addWidget(PgContrato);
    resize(640, 480);
}

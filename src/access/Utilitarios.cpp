#include "access/Utilitarios.h"

#include "context/DMPrincipal.h"
#include "context/SenhaInt.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "online/ConectaMYSQL.h"

#include "core/Instalacao.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

TUtilitarios::TUtilitarios(TDMPrincipal& principal, RodaManut roda) : m_p(principal), m_roda(std::move(roda)) {}

const QList<TUtilitarios::TItem>& TUtilitarios::Itens()
{
    static const QList<TItem> itens = {
        {"Executar Todas", false, "", "Todas Manutencoes", ""},
        {"Ajuste versão dos veículos", true, "bZeroNaVersao", "Ajusta versão veículos", ""},
        {"Apagar OS sem número", true, "bOSSemNumero", "Apagar OS sem número", ""},
        {"Atualizar pasta schemas (NF-e)", false, "bAtualizaSchemasNFE", "Atualizar pasta schemas", ""},
        {"Atualizar Relatórios na pasta", false, "bAtualizaRave", "Atualizar relatórios na pasta", ""},
        {"Banco/Conta diferente do Recebimento", false, "bBancoCtaPgtVnd", "Banco/Conta diferente do recebimento", ""},
        {"Datas do sistema", false, "bDatas", "Datas do Sistema", ""},
        {"Itens da Entrada de Produtos", false, "", "Itens da Entrada de produtos", ""},
        {"Recalcular comissões", true, "bRecalcComissao", "Recalcular comissões", ""},
        {"Recalcular Estoque", false, "bManut", "Recalcular Estoque", ""},
        {"Recalcular valores do estoque", false, "brecalcProd", "Recalcular valores do estoque",
         "Essa operação vai recalcular os valores de custo, venda e venda 2 de seus produtos.\rÉ recomendavel efetuar um "
         "backup antes de realizar essa manutenção.\rDeseja realizar a MANUTENÇÃO agora?"},
        {"Recebimentos sem fatura", true, "bPgtSemFatura", "Recalcular sem fatura", ""},
        {"Relançar Tarifa/Desconto e Juros de boletos", true, "bRelancaTarifaJurosBoleto",
         "Relançar Juros/Tarifa/Desconto dos Boletos", ""},
        {"Re-Migrar aplicações", true, "bMigraAplicacaoSimples", "Remigrar aplicações", ""},
        {"Verificar OS/Vendas QUITADAS", false, "bVerificaQuitadas", "Verificar OS/VENDAS quitadas", ""},
        // Items of their own (the password as each one asks it, below).
        {"Alterar Código ZAVOR", false, "", "Alterar Cód. ZAVOR", ""},
        {"Atualização HTTP", false, "", "Atualização HTTP", ""},
        {"Impressões repetindo", false, "", "Impressões repetindo", ""},
        {"Utilizo windows XP", false, "", "Utilizo Windows XP", ""},
        {"Ativar TEF de Terceiros", false, "", "Ativar TEF de Terceiros", ""},
    };
    return itens;
}

TUtilitarios::TDesfecho TUtilitarios::Executa(const QString& sTitulo)
{
    const TItem* item = nullptr;
    for (const TItem& i : Itens())
        if (s(i.sTitulo) == sTitulo)
            item = &i;
    if (!item)
        return TDesfecho::NaoExecutado;
    if (s(item->sTitulo) == s("Alterar Código ZAVOR"))
        return AlteraCodigo();
    for (const TMarcador& m : Marcadores())
        if (s(m.sTitulo) == sTitulo)
            return Marcador(sTitulo);
    // A wrong or abandoned password, or No to the question, runs nothing and logs nothing.
    if (item->bSenha) {
        const TSenhaInt senha(m_p);
        if (!m_p.Mensagens().SenhaInt(m_p, senha))
            return TDesfecho::NaoExecutado;
    }
    if (*item->sPergunta && !m_p.Mensagens().Pergunta(s(item->sPergunta), kPergunta))
        return TDesfecho::NaoExecutado;
    const QString titulo = s(item->sTitulo);
    TDesfecho r = TDesfecho::Executado;
    if (titulo == s("Executar Todas")) {
        r = TDesfecho::ExecutarTodas;
    } else if (titulo == s("Itens da Entrada de Produtos")) {
        try {
            ApagaItensSemEntrada();
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
            return TDesfecho::Falhou;
        }
    } else {
        const std::optional<int> alteradas = m_roda(s(item->sFlag));
        // The engine told why; a job that did not end is not logged as run.
        if (!alteradas)
            return TDesfecho::Falhou;
        if (qstrcmp(item->sFlag, "bAtualizaSchemasNFE") == 0 || qstrcmp(item->sFlag, "bAtualizaRave") == 0)
            m_p.Mensagens().Aviso(s("Atualização dos arquivos concluída."), s("Avisa"));
        else
            m_p.Mensagens().Informacao(AvisoConcluida(titulo, *alteradas), kInformacao);
    }
    RegistraManut(s(item->sLog));
    return r;
}

TUtilitarios::TDesfecho TUtilitarios::ExecutaAtalho(const QString& sTecla)
{
    QString flag;
    if (sTecla == QLatin1String("Alt+T")) {
        m_p.RegistraLOG(s("MANUT DESFAZ TROCO"), s("ALT T EM UTILITARIOS"));
        flag = s("bDesfazTrocoMigracao");
    } else if (sTecla == QLatin1String("Alt+C")) {
        if (!m_p.Mensagens().Pergunta(s("Deseja executar a manutenção nas faturas de carteira migradas?"), kPergunta))
            return TDesfecho::NaoExecutado;
        m_p.RegistraLOG(s("MANUT CARTEIRA"), s("ALT C EM UTILITARIOS"));
        flag = s("bAjustaCarteira");
    } else {
        return TDesfecho::NaoExecutado;
    }
    return m_roda(flag) ? TDesfecho::Executado : TDesfecho::Falhou;
}

QString TUtilitarios::AvisoConcluida(const QString& sTitulo, int iAlteradas)
{
    const QString feita = s("Manutenção \"%1\" concluída").arg(sTitulo);
    if (iAlteradas < 0)
        return feita + QLatin1Char('.');
    if (iAlteradas == 0)
        return feita + s(": nenhum registro precisou de correção.");
    if (iAlteradas == 1)
        return feita + s(": 1 registro corrigido.");
    return feita + s(": %1 registros corrigidos.").arg(iAlteradas);
}

void TUtilitarios::RegistraManut(const QString& sTexto)
{
    const int chave = m_p.Incrementa(s("TAB_LOG_MANUT"), s("CM_COD_MANUT"));
    if (chave < 1)
        throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    const QString versao = TDMPrincipal::VersaoRotulo().section(s(": "), 1);
    ExecutaComando(m_p.DBAUTO(),
                   s("INSERT INTO TAB_LOG_MANUT (CM_COD_MANUT, CM_DATA, CM_HORA, CM_MANUT, CM_USR, CM_VERSAO) "
                     "VALUES (?, CURRENT_DATE, CURRENT_TIME, ?, ?, ?)"),
                   {chave, sTexto.left(70), m_p.sLogado.left(150), versao.left(15)});
}

int TUtilitarios::ApagaItensSemEntrada()
{
    TUnitOfWork uow(m_p.DBAUTO());
    const int n = ExecutaComando(m_p.DBAUTO(), s("DELETE FROM TAB_ITE_NF I WHERE I.CM_COD_NF IS NOT NULL AND NOT EXISTS "
                                                 "(SELECT 1 FROM TAB_CAD_NF N WHERE N.CM_COD_NF = I.CM_COD_NF)"));
    uow.Confirma();
    return n;
}

bool TUtilitarios::ExecutaTodas()
{
    try {
        ApagaItensSemEntrada();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    // One engine run per job, in this order; the first that fails ends the sequence (told).
    for (const char* f : {"bApagaOsNula", "bManut", "bDatas"})
        if (!m_roda(s(f)))
            return false;
    m_p.Mensagens().Informacao(s("Manutenção concluída com sucesso."), kInformacao);
    return true;
}

const QList<TUtilitarios::TMarcador>& TUtilitarios::Marcadores()
{
    static const QList<TMarcador> m = {
        {"Atualização HTTP", "DownloadHttp.ini", "", TMarcador::SenhaSeFaltar, "Atualização HTTP"},
        {"Impressões repetindo", "Rave.ini", "Rave", TMarcador::SemSenha, "Impressões repetindo"},
        {"Utilizo windows XP", "WinXP.ini", "WinXP", TMarcador::SemSenha, "Utilizo Windows XP"},
        {"Ativar TEF de Terceiros", "TefTerceiros.ini", "Habilitado TEF de terceiros", TMarcador::SenhaAntes,
         "Ativar TEF de Terceiros"},
    };
    return m;
}

TUtilitarios::TDesfecho TUtilitarios::Marcador(const QString& sTitulo)
{
    const TMarcador* m = nullptr;
    for (const TMarcador& x : Marcadores())
        if (s(x.sTitulo) == sTitulo)
            m = &x;
    if (!m)
        return TDesfecho::NaoExecutado;
    auto senha = [this] {
        const TSenhaInt desafio(m_p);
        return m_p.Mensagens().SenhaInt(m_p, desafio);
    };
    if (m->senha == TMarcador::SenhaAntes && !senha())
        return TDesfecho::NaoExecutado;
    const QString arquivo = Instalacao::Arquivo(s(m->sArquivo));
    TDesfecho r = TDesfecho::Executado;
    if (QFileInfo::exists(arquivo)) {
        m_p.Mensagens().Aviso(s("Manutenção já ativada."), kAviso);
    } else if (m->senha != TMarcador::SenhaSeFaltar || senha()) {
        QSaveFile f(arquivo);
        const QByteArray conteudo = QByteArray(m->sConteudo);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit()) {
            m_p.Mensagens().Erro(s("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString()));
            return TDesfecho::Falhou;
        }
        m_p.Mensagens().Aviso(s("Manutenção concluída."), kAviso);
    } else {
        r = TDesfecho::NaoExecutado;
    }
    // "Atualização HTTP" is logged whatever came of it, the others once done or found.
    if (r == TDesfecho::Executado || m->senha == TMarcador::SenhaSeFaltar)
        RegistraManut(s(m->sLog));
    return r;
}

TUtilitarios::TDesfecho TUtilitarios::AlteraCodigo()
{
    const TSenhaInt desafio(m_p);
    if (!m_p.Mensagens().SenhaInt(m_p, desafio))
        return TDesfecho::NaoExecutado;
    QString texto;
    const bool ok = PedeCodigo && PedeCodigo(texto);
    const QString codigo = texto.trimmed();
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,9}$"));
    // Anything but a number (a cancelled box included) changes nothing.
    if (!ok || !numero.match(codigo).hasMatch()) {
        m_p.Mensagens().Aviso(s("Informe apenas números."), kAviso);
        return TDesfecho::NaoExecutado;
    }
    TFrmConexaoMYSQL::GuardaCodCli(codigo);
    RegistraManut(s("Alterar Cód. ZAVOR"));
    return TDesfecho::Executado;
}

QUrl TUtilitarios::EnderecoAtualizador()
{
    const QUrl u(Instalacao::Config(QStringLiteral("Online/AtualizadorManual")).toString());
    if (u.isValid() && (u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http")))
        return u;
    return Instalacao::PaginaDoSite(QStringLiteral("/downloads/AtualizadorZAVOR.exe"));
}

TUtilitarios::TDesfecho TUtilitarios::AtualizacaoManual()
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Deseja executar essa função agora?"), kPergunta))
        return TDesfecho::NaoExecutado;
    msg.Aviso(s("Será feito o download do arquivo: AtualizadorZAVOR.exe na sua pasta padrão de downloads.\rAo término do "
                "download:\r1 - Feche o programa em todos os computadores\r2 - Execute o arquivo: AtualizadorZAVOR.exe"),
              kAviso);
    const QUrl u = EnderecoAtualizador();
    if (!u.isValid() || !AbreEndereco || !AbreEndereco(u)) {
        msg.Aviso(s("Não foi possível abrir o browser(navegador) para fazer o download da atualização."), kAviso);
        return TDesfecho::Falhou;
    }
    return TDesfecho::Executado;
}

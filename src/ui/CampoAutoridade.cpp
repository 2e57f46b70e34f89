#include "ui/CampoAutoridade.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TCampoAutoridade::TCampoAutoridade(const QString& sChave, const char* sNome, QWidget* pai) : QWidget(pai), m_sChave(sChave)
{
    Edt = new QLineEdit(this);
    Edt->setObjectName(QString::fromLatin1(sNome));
    Edt->setPlaceholderText(s("Vazio: as autoridades do sistema"));
    Edt->setToolTip(s("Arquivo PEM das autoridades certificadoras que conferem o certificado do servidor"));
    Btn = new QPushButton(QStringLiteral("..."), this);
    Btn->setObjectName(QStringLiteral("Btn") + QString::fromLatin1(sNome));
    Btn->setAutoDefault(false);
    Btn->setFixedWidth(32);
    Edt->setMinimumWidth(220);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Edt, 1);
    lay->addWidget(Btn);
    EscolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, s("Selecione o arquivo das autoridades certificadoras"), QString(),
                                            s("Certificados PEM (*.pem *.crt);;Todos os arquivos (*)"));
    };
    connect(Btn, &QPushButton::clicked, this, [this] {
        const QString arquivo = EscolheArquivo ? EscolheArquivo() : QString();
        if (!arquivo.isEmpty())
            Edt->setText(arquivo);
    });
    Carrega();
}

void TCampoAutoridade::Carrega()
{
    Edt->setText(Instalacao::Config(m_sChave).toString().trimmed());
}

QString TCampoAutoridade::Grava() const
{
    const QString arquivo = Edt->text().trimmed();
    if (!arquivo.isEmpty() && !QFileInfo(arquivo).isReadable())
        return s("O arquivo das autoridades certificadoras (%1) não pôde ser lido: %2").arg(m_sChave, arquivo);
    Instalacao::GravaConfig(m_sChave, arquivo);
    return {};
}

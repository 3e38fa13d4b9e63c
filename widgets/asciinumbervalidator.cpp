/*
 * Wraps another validator so that it judges a number's text after AllData::asciiNumberForms has
 * converted it.
 */
#include "widgets/asciinumbervalidator.h"

#include "share/alldata.h"

AsciiNumberValidator::AsciiNumberValidator(QValidator *rule, QObject *parent)
    : QValidator(parent)
    , m_rule(rule)
{
    // Takes ownership: the rule is deleted with this validator, and it must not be null.
    rule->setParent(this);
}

QValidator::State AsciiNumberValidator::validate(QString &input, int &pos) const
{
    return judge(input, pos, [this](QString &text, int &at) { return m_rule->validate(text, at); });
}

void AsciiNumberValidator::fixup(QString &input) const
{
    input = AllData::asciiNumberForms(input);
    m_rule->fixup(input);
}

QValidator::State AsciiNumberValidator::judge(QString &input, int &pos, const Rule &rule)
{
    input = AllData::asciiNumberForms(input);
    return rule(input, pos);
}
